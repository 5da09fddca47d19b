// The result document as the import writes it: list by list, in the order
// of the walk.
//
// Two ways, the same bytes. Streamed (the product's): the chosen document is
// loaded, its output section replaced as IniciarResultado does, and the kept
// part serialized at once and the tree freed; the lists then go straight to
// the temporary file as they come, escaped and encoded as the tree's save
// would write them (the declared encoding, a character it lacks as a
// character reference, a carriage return as "&#13;", no indentation added).
// Tree: every list built in the document and saved whole by
// GuardarResultado, kept as the reference the streamed bytes are checked
// against. Both save atomically and durably (see GuardarResultado); a writer
// destroyed unsaved leaves no file behind and an older result as it was.
// Every failure throws Error naming the file.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "xml/xml.h"

namespace tts {

class ResultWriter {
 public:
  virtual ~ResultWriter() = default;
  // Starts the teacher list EMPLEADO_<number> with its X_EMPLEADO and
  // F_TOMAPOS values; the previous list ends.
  virtual void teacher(int number, const std::string& xEmpleado, const std::string& fTomapos) = 0;
  // Starts the activity list ACTIVIDAD_<number> in the current teacher list.
  virtual void activity(int number) = 0;
  // Appends <salida dato="name">text</salida> to the current list. Names and
  // texts are the system's ANSI text.
  virtual void value(std::string_view name, std::string_view text) = 0;
  // Ends the lists and puts the result in its place.
  virtual void save() = 0;
};

enum class ResultWriting { Streamed, Tree };

// Loads the document at `chosenPath` and starts its result. `doc` receives the
// document: the whole result tree for Tree, nothing (the tree is freed once its
// kept part is written) for Streamed. Throws what IniciarResultado throws, and
// Error naming the result's temporary file when it cannot be written.
std::unique_ptr<ResultWriter> startResult(ResultWriting how, std::unique_ptr<xml::Document>& doc,
                                          const std::string& chosenPath);

}  // namespace tts
