#include "workfolder/copies.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>

#include "system/files.h"

namespace tts::copies {

const char* const kFolder = "~copias";
const char* const kDescription = "copia.txt";

namespace {

const char* const kHeader = "TransTempaxScolvia copia 1";
const char* const kPrefix = "copia-";
// A copy being removed is renamed with this prefix first: no longer a copy.
const char* const kRemoving = "~borrando-";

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

// Reads the description of the copy in `path`; false when there is none or
// it is not whole. Throws Error when it is there but cannot be read.
bool read(const std::string& path, Copy& copy) {
  const std::string description = files::join(path, kDescription);
  if (files::kindOf(description) != files::Kind::File)
    return false;
  const std::vector<uint8_t> bytes = files::readAll(description);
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
    else if (key == "archivo")
      copy.missing.push_back(value);  // until it is found
  }
  for (const std::string& name : files::list(path)) {
    if (name != kDescription && files::kindOf(files::join(path, name)) == files::Kind::File) {
      copy.files.push_back(name);
      copy.missing.erase(std::remove(copy.missing.begin(), copy.missing.end(), name),
                         copy.missing.end());
    }
  }
  std::sort(copy.files.begin(), copy.files.end());
  std::sort(copy.missing.begin(), copy.missing.end());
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
  for (const std::string& file : copy.files)
    text += "archivo " + line(file) + "\n";
  text += "fin\n";
  return std::vector<uint8_t>(text.begin(), text.end());
}

void prune(const std::string& workFolder) {
  const std::string folder = files::join(workFolder, kFolder);
  // By number alone: a folder of a copy whose description is damaged counts
  // as a copy here, so that it goes in its turn.
  std::vector<std::pair<int, std::string>> numbered;
  for (const std::string& name : files::list(folder)) {
    const int number = numberOf(name);
    if (number > 0 && files::kindOf(files::join(folder, name)) == files::Kind::Folder)
      numbered.emplace_back(number, name);
  }
  std::sort(numbered.begin(), numbered.end(), std::greater<>());
  // Out of sight first, and that on the disk, before any file goes: a crash
  // or a power cut while the files go leaves no copy that lacks some.
  for (size_t i = kKept; i < numbered.size(); ++i) {
    const std::string& name = numbered[i].second;
    files::moveFolderQuietly(files::join(folder, name), files::join(folder, kRemoving + name));
  }
  // With what an interrupted pruning left.
  std::vector<std::string> hidden;
  for (const std::string& name : files::list(folder)) {
    if (name.rfind(kRemoving, 0) == 0)
      hidden.push_back(files::join(folder, name));
  }
  if (hidden.empty() || !files::syncFolderQuietly(folder))
    return;
  for (const std::string& path : hidden) {
    for (const std::string& name : files::list(path))
      files::removeQuietly(files::join(path, name));
    files::removeTreeQuietly(path);
  }
}

void setProgramName(const std::string& name) {
  program() = name;
}

const std::string& programName() {
  return program();
}

}  // namespace tts::copies
