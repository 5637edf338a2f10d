#pragma once

#include <string>
#include <string_view>

namespace lido {

// The manual pages of lido and lido-save (section 6, games), written from the same tables as
// their --help and usage texts, so the two never tell different stories.
class ManualPage {
 public:
  static std::string Lido(std::string_view version, std::string_view date);
  static std::string LidoSave(std::string_view version, std::string_view date);

  // Text as roff prints it: backslashes and hyphens escaped, no line taken for a request.
  static std::string Escape(std::string_view text);
};

}  // namespace lido
