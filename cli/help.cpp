/*
 * Builds the help texts from the command table: the general help lists every command with its
 * summary line, and a command's help joins its synopsis, description, one line per option and its
 * examples. Both keep lines within 79 columns, wrapping the synopsis under the operands and moving
 * an option's default to its own line when it does not fit. runAyuda prints one or the other.
 */
#include "cli/help.h"

#include "cli/arguments.h"
#include "cli/command_list.h"
#include "system/files.h"

namespace tts::cli {

namespace {

// Help lines stay within a terminal of 80 columns.
constexpr size_t kWidth = 79;
// Column where option help starts, so every option's text lines up and an overflowing default
// wraps to it.
constexpr size_t kOptionColumn = 23;

// Always leaves at least one blank after the text, so a text as wide as the column still stays
// apart from what follows.
std::string padded(const std::string& text, size_t width) {
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

// "Uso: transtempax exportar DOCUMENTO.xml [--qtemp CARPETA]...", the options
// that do not fit going on under the operands.
std::string synopsis(const Command& command) {
  std::string text = "Uso: transtempax " + command.name;
  const size_t indent = text.size() + 1;
  if (!command.operands.empty())
    text += " " + command.operands;
  size_t lineStart = 0;
  for (const Option& option : command.syntax.options) {
    const std::string item =
        "[" + option.name + (option.takesValue ? " " + option.valueName : "") + "]";
    // For exportar: "Uso: transtempax exportar DOCUMENTO.xml" is 39 wide, [--hora-inicio HH:MM]
    // brings it to 61 and [--qtemp CARPETA] to exactly 79, so [--simular] starts a new line whose
    // 25 blanks plus its leading space put it under the operands.
    if (text.size() - lineStart + 1 + item.size() > kWidth) {
      text += "\n";
      lineStart = text.size();
      text += std::string(indent - 1, ' ');
    }
    text += " " + item;
  }
  return text;
}

std::string optionLines(const Option& option) {
  std::string line = padded("  " + option.name + (option.takesValue ? " " + option.valueName : ""),
                            kOptionColumn) +
                     option.help;
  if (option.byDefault) {
    const std::string byDefault = "(si se omite: " + option.byDefault() + ")";
    // On Windows the --qtemp line is 53 wide and " (si se omite: C:\QTEMP)" adds 24, giving 77, so
    // it stays; a longer default, such as a Wine path, moves to the next line at column 23.
    if (line.size() + 1 + byDefault.size() <= kWidth)
      line += " " + byDefault;
    else
      line += "\n" + std::string(kOptionColumn, ' ') + byDefault;
  }
  return line + "\n";
}

}  // namespace

std::string generalHelp() {
  std::string text =
      "Uso: transtempax ORDEN [ARGUMENTO] [OPCIONES]\n"
      "Pasa los datos de un centro entre Scolvia (un documento XML) y el generador\n"
      "de horarios Tempaxin (tablas dBase en su carpeta de trabajo).\n"
      "\n"
      "Órdenes:\n";
  for (const Command& command : allCommands())
    text += padded("  " + command.name, 13) + command.summary + "\n";
  text +=
      "\n"
      "Opciones generales:\n"
      "  -h, --help   muestra esta ayuda\n"
      "  --version    muestra la versión\n"
      "\n"
      "'transtempax ORDEN --help' o 'transtempax ayuda ORDEN' muestra la ayuda de\n"
      "cada orden, con sus opciones.\n"
      "Salida: 0 hecho, 1 error, 2 orden mal escrita.\n";
  return text + moreInformation() + "\n";
}

std::string commandHelp(const Command& command) {
  std::string text = synopsis(command) + "\n\n" + command.description + "\n\n";
  text += "Opciones:\n";
  for (const Option& option : command.syntax.options)
    text += optionLines(option);
  text += padded("  -h, --help", kOptionColumn) + "muestra esta ayuda\n";
  bool anyValue = false;
  for (const Option& option : command.syntax.options)
    anyValue = anyValue || option.takesValue;
  // Only commands with a valued option get this note, so tabla, whose only option is --json, does
  // not.
  if (anyValue)
    text += "Las opciones con valor se escriben también así: --opción=valor.\n";
  text += command.examples.size() == 1 ? "\nEjemplo:\n" : "\nEjemplos:\n";
  for (const std::string& example : command.examples)
    text += "  " + example + "\n";
  return text;
}

std::string helpHint(const std::string& command) {
  const std::string asked =
      command.empty() ? "transtempax --help" : "transtempax " + command + " --help";
  return "Pruebe '" + asked + "' para más información.";
}

int runAyuda(const Args& args, std::ostream& out) {
  const std::string name = parseArguments(args, syntaxOf("ayuda")).positional();
  if (name.empty()) {
    out << generalHelp();
    return kExitOk;
  }
  const Command* command = findCommand(name);
  if (!command)
    throw UsageError("Orden desconocida: " + files::pathForMessage(name));
  out << commandHelp(*command);
  return kExitOk;
}

}  // namespace tts::cli
