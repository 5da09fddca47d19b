/*
 * Holds the single table of commands that both the parser and the help read: each entry names a
 * command, points at its run function, and gives its operands, summary, wrapped description,
 * accepted options and examples. The Option constants are shared between entries, so an option
 * such as --qtemp reads the same in every command's help. Lookups walk the table by name, and
 * syntaxOf assumes the name is present, which holds for every command that asks for its own
 * syntax.
 */
#include "cli/command_list.h"

#include "cli/help.h"
#include "system/files.h"

namespace tts::cli {

namespace {

// Option defaults are functions the help calls when printing, so even a constant default is
// wrapped in one.
std::string startTimeByDefault() {
  return kDefaultStartTime;
}

// As the working folder is on this system: C:\QTEMP, or the Wine prefix's.
std::string workingFolderByDefault() {
  // Computed when the help is printed, so it shows the folder that workingFolder("") would use at
  // that moment, after reading WINEPREFIX or HOME.
  return files::pathForMessage(workingFolder(""));
}

const Option kJson{"--json", false, "", "un objeto JSON en una línea en lugar del texto"};
const Option kQtemp{"--qtemp", true, "CARPETA", "carpeta de trabajo de Tempaxin",
                    &workingFolderByDefault};
const Option kSimulate{"--simular", false, "",
                       "lo comprueba todo y dice qué cambiaría, sin cambiar nada"};
const Option kForce{"--forzar", false, "", "aunque deje vacía una tabla o quite casi todo"};
const Option kStartTime{"--hora-inicio", true, "HH:MM", "hora de inicio de la primera clase",
                        &startTimeByDefault};

// Entries appear in the general help in this order; the description texts are already broken into
// lines, since commandHelp prints them unchanged.
const std::vector<Command> kCommands{
    {"exportar",
     &runExportar,
     "DOCUMENTO.xml",
     "escribe las tablas de Tempaxin a partir del documento de Scolvia",
     "Escribe en la carpeta de trabajo las seis tablas de Tempaxin (ASIGNOMT, PROFT,\n"
     "AULAT, GRUPOST, ASIGT y DIASHORAST) a partir del documento de Scolvia, y junto\n"
     "al documento el informe InformeExportacion<nombre>.html. Las tablas que\n"
     "sustituye quedan en una copia (véanse las órdenes copias y restaurar).\n"
     "La hora de inicio se escribe como en la ventana: 08:00 o \" 8:00\".\n"
     "Dice qué cambia en cada tabla (filas añadidas, quitadas y cambiadas, y los\n"
     "valores que se pierden). Con --simular lo lee y lo comprueba todo sin cambiar\n"
     "nada. Una exportación que dejaría vacía una tabla que tiene filas, o quitaría\n"
     "más de la mitad de sus filas, se detiene sin cambiar nada, salvo con --forzar.",
     {{kStartTime, kQtemp, kSimulate, kForce, kJson}, "el documento de Scolvia"},
     {"transtempax exportar centro.xml --hora-inicio 08:30",
      "transtempax exportar centro.xml --simular",
      "transtempax exportar centro.xml --qtemp=QTEMP --json"}},
    {"importar",
     &runImportar,
     "DOCUMENTO.xml",
     "escribe el resultado para Scolvia desde la solución SOLUC",
     "Escribe ResultadoTempax<nombre>.xml junto al documento de Scolvia a partir de\n"
     "la solución SOLUC de Tempaxin y de las tablas exportadas, y junto a él el\n"
     "informe InformeImportacion<nombre>.html.",
     {{kQtemp, kJson}, "el documento de Scolvia"},
     {"transtempax importar centro.xml"}},
    {"tabla",
     &runTabla,
     "ARCHIVO.DBF",
     "muestra los campos y las filas de una tabla dBase",
     "Muestra los campos (nombre, tipo, ancho y decimales) y las filas de una tabla\n"
     "dBase. La tabla se abre compartida: Tempaxin puede seguir usándola.",
     {{kJson}, "la tabla (ARCHIVO.DBF)"},
     {"transtempax tabla SOLUC.DBF"}},
    {"copias",
     &runCopias,
     "",
     "muestra las copias de las tablas que sustituyó una exportación",
     "Muestra las copias de las tablas que sustituyeron las exportaciones y las\n"
     "restauraciones, la más reciente primero, con su número. Se guardan las 10\n"
     "últimas, en la carpeta ~copias de la carpeta de trabajo.",
     {{kQtemp, kJson}, "", true},
     {"transtempax copias"}},
    {"restaurar",
     &runRestaurar,
     "[NÚMERO]",
     "vuelve a poner las tablas de una copia",
     "Vuelve a poner las tablas de la copia más reciente, o de la copia NÚMERO tal\n"
     "como la muestra la orden copias, y guarda las tablas que sustituye como una\n"
     "copia nueva: también una restauración se puede deshacer.",
     {{kQtemp, kJson}, "el número de la copia", true},
     {"transtempax restaurar", "transtempax restaurar 3"}},
    {"ayuda",
     &runAyuda,
     "[ORDEN]",
     "muestra la ayuda de una orden",
     "Muestra la ayuda de la ORDEN, o la ayuda general sin ella.",
     {{}, "la orden", true},
     {"transtempax ayuda exportar"}},
};

}  // namespace

const std::vector<Command>& allCommands() {
  return kCommands;
}

// A linear search that returns the first entry with that exact name; names in kCommands are all
// different, so at most one matches, and a name differing only in case finds nothing.
const Command* findCommand(const std::string& name) {
  for (const Command& command : kCommands) {
    if (command.name == name)
      return &command;
  }
  return nullptr;
}

// findCommand's result is dereferenced unchecked, so the name must be one of the table's; each run
// function passes its own command's name.
const CommandSyntax& syntaxOf(const std::string& name) {
  return findCommand(name)->syntax;
}

}  // namespace tts::cli
