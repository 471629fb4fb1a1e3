# The phrase scanners against the literal reference search (tests/support/ReferenceSearch.h).
vindrel_fuzzer(scanner_fuzzer ScannerFuzzer.cpp)
