#include "workfolder/copies.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "system/files.h"

namespace tts::copies {

const char* const kFolder = "~copias";
const char* const kDescription = "copia.txt";

namespace {

const char* const kHeader = "TransTempaxScolvia copia 1";
const char* const kPrefix = "copia-";

std::string& program() {
  static std::string name = "TransTempaxScolvia";
  return name;
}

// The number of a copy's folder name, or 0.
int numberOf(const std::string& name) {
  if (name.rfind(kPrefix, 0) != 0)
    return 0;
  int number = 0;
  size_t i = std::string(kPrefix).size();
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && number < 100000000; ++i)
    number = number * 10 + (name[i] - '0');
  return i < name.size() && name[i] == '-' ? number : 0;
}

std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == by) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

// Reads the description of the copy in `path`; false when it is not whole.
bool read(const std::string& path, Copy& copy) {
  std::vector<uint8_t> bytes;
  try {
    bytes = files::readAll(files::join(path, kDescription));
  } catch (...) {
    return false;
  }
  std::vector<std::string> lines = split(std::string(bytes.begin(), bytes.end()), '\n');
  if (lines.size() < 2 || lines.front() != kHeader || lines[lines.size() - 2] != "fin" ||
      !lines.back().empty())
    return false;
  for (size_t i = 1; i + 2 < lines.size(); ++i) {
    const std::string& line = lines[i];
    const size_t space = line.find(' ');
    const std::string key = line.substr(0, space);
    const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
    if (key == "fecha")
      copy.when = value;
    else if (key == "programa")
      copy.program = value;
    else if (key == "operacion")
      copy.operation = value;
    else if (key == "origen")
      copy.origin = value;
    else if (key == "sustituidas")
      copy.replacedBy = value;
    else if (key == "tabla")
      copy.tables.push_back(value);
  }
  for (const std::string& name : files::list(path)) {
    if (name != kDescription && files::kindOf(files::join(path, name)) == files::Kind::File)
      copy.files.push_back(name);
  }
  std::sort(copy.files.begin(), copy.files.end());
  return true;
}

}  // namespace

std::vector<Copy> list(const std::string& workFolder) {
  const std::string folder = files::join(workFolder, kFolder);
  std::vector<Copy> copies;
  for (const std::string& name : files::list(folder)) {
    Copy copy;
    copy.number = numberOf(name);
    copy.name = name;
    copy.path = files::join(folder, name);
    if (copy.number > 0 && files::kindOf(copy.path) == files::Kind::Folder && read(copy.path, copy))
      copies.push_back(std::move(copy));
  }
  std::sort(copies.begin(), copies.end(),
            [](const Copy& a, const Copy& b) { return a.number > b.number; });
  return copies;
}

Copy next(const std::string& workFolder) {
  int highest = 0;
  for (const std::string& name : files::list(files::join(workFolder, kFolder)))
    highest = std::max(highest, numberOf(name));
  Copy copy;
  copy.number = highest + 1;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  // The C runtime of Windows keeps this buffer per thread.
  if (const std::tm* shared = std::localtime(&now))
    local = *shared;
#else
  localtime_r(&now, &local);
#endif
  char when[32];
  char stamp[32];
  std::strftime(when, sizeof when, "%d/%m/%Y %H:%M:%S", &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  char name[64];
  std::snprintf(name, sizeof name, "%s%04d-%s", kPrefix, copy.number, stamp);
  copy.when = when;
  copy.name = name;
  copy.path = files::join(files::join(workFolder, kFolder), name);
  copy.program = programName();
  return copy;
}

std::vector<uint8_t> descriptionBytes(const Copy& copy) {
  // One line per value, whatever a document's name holds.
  auto line = [](std::string value) {
    std::replace(value.begin(), value.end(), '\n', ' ');
    std::replace(value.begin(), value.end(), '\r', ' ');
    return value;
  };
  std::string text = std::string(kHeader) + "\n";
  text += "fecha " + line(copy.when) + "\n";
  text += "programa " + line(copy.program) + "\n";
  text += "operacion " + line(copy.operation) + "\n";
  text += "origen " + line(copy.origin) + "\n";
  text += "sustituidas " + line(copy.replacedBy) + "\n";
  for (const std::string& table : copy.tables)
    text += "tabla " + line(table) + "\n";
  text += "fin\n";
  return std::vector<uint8_t>(text.begin(), text.end());
}

void prune(const std::string& workFolder) {
  const std::vector<Copy> copies = list(workFolder);
  for (size_t i = kKept; i < copies.size(); ++i)
    files::removeTreeQuietly(copies[i].path);
}

void setProgramName(const std::string& name) {
  program() = name;
}

const std::string& programName() {
  return program();
}

}  // namespace tts::copies
