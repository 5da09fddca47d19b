/*
 * Applies two text rules: the closing full stop of a message and the ".xml" extension of a chosen
 * path.
 */
#include "app/message_rules.h"

namespace tts::app {

std::string withFullStop(std::string message) {
  if (!message.empty() && message.back() != '.')
    message += '.';
  return message;
}

std::string withDefaultExtension(const std::string& path) {
  const size_t cut = path.find_last_of("\\/:");
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  // "C:\datos\informe" gains ".xml". Any dot in the name, even a trailing one, keeps the path as
  // it is. A path that ends in a separator has an empty name and is also kept.
  if (name.empty() || name.find('.') != std::string::npos)
    return path;
  return path + ".xml";
}

}  // namespace tts::app
