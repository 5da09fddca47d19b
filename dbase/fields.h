// The fields of a table as the table service's callers name them: the types
// a table of ours is made of, a field to create, a field as found in a file,
// and the two ways of opening a table. Plain values; nothing here throws.
#pragma once

#include <string>

namespace tts::dbase {

enum class FieldType { String, Integer, Boolean, Float };

// A field to create: strings carry their size in characters.
struct FieldDef {
  std::string name;
  FieldType type = FieldType::String;
  int size = 0;
};

// A field as found in a table file.
struct FieldInfo {
  std::string name;  // as stored, upper case for our tables
  char type = 'C';   // the dBase type letter: C N F L D I O @ + M ...
  int width = 0;     // bytes on disk
  int decimals = 0;
};

enum class Access { Shared, Exclusive };

}  // namespace tts::dbase
