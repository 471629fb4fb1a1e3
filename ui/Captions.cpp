// The captions and their mnemonics.
#include "ui/Captions.h"

#include "engine/AttributeTable.h"

namespace vindrel::ui {

// Gives each control role its caption, with '&' before the Alt letter, and reads that marking
// back. Index matters only for roles that cover several controls: even is a "before" box and odd
// an "after" box, while an attribute box takes its text from kAttributes. Mnemonic and
// PlainCaption follow the same '&' rules, so a text made by Caption can go to either.
std::u16string Caption(TRole Role, int Index) {
  switch (Role) {
    case TRole::FindButton:
      return u"&Find";
    case TRole::StopButton:
      return u"&Stop";
    case TRole::Threaded:
      return u"T&hreaded Search";
    case TRole::FileName:
      return u"File &Name (Separate multiple names with semicolon):";
    case TRole::Location:
      return u"&Location (Separate multiple directories with semicolon):";
    case TRole::Subfolders:
      return u"Include s&ubfolders";
    case TRole::Phrase:
      return u"&Content:";
    case TRole::Negate:
      return u"E&xcluded";
    case TRole::WholeWord:
      return u"&Whole Word";
    case TRole::CaseSensitive:
      return u"C&ase Sensitive";
    case TRole::DateBox:
      return Index % 2 == 0 ? u"&Before Date:" : u"&After Date:";
    case TRole::TimeBox:
      return Index % 2 == 0 ? u"Before T&ime:" : u"After Ti&me:";
    case TRole::SizeMin:
      return u"At &Least:";
    case TRole::SizeMax:
      return u"At &Most:";
    case TRole::AttributeBox: {
      if (Index < 0 || Index >= static_cast<int>(kAttributes.size())) return {};
      const std::string_view c = kAttributes[static_cast<std::size_t>(Index)].Caption;
      // Each char is widened by itself, which is right only for ASCII captions.
      return std::u16string(c.begin(), c.end());
    }
    case TRole::Filters:
      return u"&Enter each file mask on a separate line:";
    default:
      return {};
  }
}

char16_t Mnemonic(std::u16string_view Caption) {
  // Stopping one short means a final '&' marks nothing, and an empty caption is never indexed.
  for (std::size_t i = 0; i + 1 < Caption.size(); ++i) {
    if (Caption[i] != u'&') continue;
    const char16_t c = Caption[i + 1];
    if (c == u'&') {
      // Skips both halves of the pair: "A && &B" gives 'B', not '&'.
      ++i;
      continue;
    }
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
  }
  return 0;
}

std::u16string PlainCaption(std::u16string_view Caption) {
  std::u16string out;
  for (std::size_t i = 0; i < Caption.size(); ++i) {
    // Drops the mark and keeps what follows, so "&&" leaves one '&'; a final '&' stays.
    if (Caption[i] == u'&' && i + 1 < Caption.size()) ++i;
    out += Caption[i];
  }
  return out;
}

}  // namespace vindrel::ui
