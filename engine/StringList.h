// An ordered list of lines with a change notification.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vindrel {

class TStringList {
 public:
  using ChangeEvent = std::function<void()>;

  TStringList() = default;
  TStringList(std::initializer_list<std::u16string> lines) : lines_(lines) {}
  // Copying takes the lines, never the change notification.
  TStringList(const TStringList& other) : lines_(other.lines_) {}
  TStringList& operator=(const TStringList& other) {
    Assign(other);
    return *this;
  }

  int Count() const { return static_cast<int>(lines_.size()); }
  bool Empty() const { return lines_.empty(); }
  // The line at `index`; throws EListError outside the list.
  const std::u16string& Strings(int index) const;
  const std::u16string& operator[](int index) const { return Strings(index); }

  void Add(std::u16string_view line);
  // Raises the change notification only when there was something to clear.
  void Clear();
  // Replaces the lines; raises the change notification once, even for identical lines.
  void Assign(const TStringList& other);

  void SetOnChange(ChangeEvent event) { onChange_ = std::move(event); }

  auto begin() const { return lines_.begin(); }
  auto end() const { return lines_.end(); }
  const std::vector<std::u16string>& Lines() const { return lines_; }

 private:
  void Changed() {
    if (onChange_) onChange_();
  }
  std::vector<std::u16string> lines_;
  ChangeEvent onChange_;
};

}  // namespace vindrel
