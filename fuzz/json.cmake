# The JSON writer of vindrel-find: valid JSON for any UTF-16 text, decoding back unit for unit.
vindrel_fuzzer(json_fuzzer JsonWriterFuzzer.cpp)
target_link_libraries(json_fuzzer PRIVATE vindrel_cli)
