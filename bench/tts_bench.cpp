// tts_bench: times the export and the import on synthetic schools against
// floors measured in the same run on the same files (libxml2 loading the
// document and saving the result, a bare SAX2 pass over the document, plain
// reads and writes of the same bytes), the import also against plain-scan
// lookups, and the subjects table at two numbers of distinct codes; checks the
// targets on the district school (and the peak memory on ten times it) and
// exits with 1 when one is missed.
//
//   tts_bench [--sizes small,large,district,district:2] [--seed N] [--runs N]
//             [--scan-runs N] [--no-scan] [--codes N,M] [--keep]
//
// Each figure is the best of a few runs. Peak memory is measured per step in a
// fresh child process (this program again, with --peak).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/codes.h"
#include "bench/floors.h"
#include "bench/measure.h"
#include "bench/school.h"
#include "bench/steps.h"
#include "export/builders.h"
#include "interchange/records.h"
#include "interchange/result.h"
#include "system/error.h"
#include "system/files.h"
#include "system/text.h"

namespace tts::bench {
namespace {

// The targets, checked on the district school.
constexpr double kMinScanRatio = 50;      // import at least this many times faster than scans
constexpr double kMaxSeconds = 1;         // export and import each
constexpr double kMaxFloorRatio = 1.5;    // export and import within this many times their floor
constexpr double kMaxMemoryRatio = 1.5;   // peak memory within this many times a bare load's
constexpr double kMaxCodesGrowth = 12;    // ten times the codes in under this many times the time
constexpr double kMaxDoubleGrowth = 2.2;  // twice the school in under this many times the time
constexpr double kMaxExportSax = 1.6;     // export processor time against the bare SAX2 pass's
constexpr double kMaxImportSax = 2.5;     // import processor time against the bare SAX2 pass's
const char* const kTargetSize = "district";
// And on ten times it: export and import each under this peak memory.
const char* const kLargeSize = "district:10";
constexpr uint64_t kMaxLargePeak = 64ull << 20;

struct Options {
  std::vector<std::string> sizes = {"small", "large", "district", "district:2"};
  uint32_t seed = 2024;
  int runs = 5;
  int scanRuns = 0;  // 0: 3, and 1 on the district school
  bool scan = true;  // on the plain shapes only; a factor makes it far too slow
  std::pair<size_t, size_t> codes = {3000, 30000};
  bool keep = false;
};

struct Figures {
  std::string size;
  double exportSeconds = 0, importSeconds = 0, scanSeconds = 0;
  double exportCpu = 0, importCpu = 0;                    // processor time of the same runs
  double saxSeconds = 0, saxCpu = 0;                      // libxml2's bare SAX2 pass
  double treeSeconds = 0;                                 // the import with its result built whole
  double loadSeconds = 0, saveSeconds = 0;                // libxml2, bare
  double readDocumentSeconds = 0, readTablesSeconds = 0;  // raw reads
  double writeResultSeconds = 0, writeTablesSeconds = 0;  // raw writes, flushed
  uint64_t documentBytes = 0, importTableBytes = 0, exportTableBytes = 0, resultBytes = 0;
  uint64_t peakExport = 0, peakImport = 0, peakLoad = 0, peakIdle = 0;
  uint64_t peakTree = 0;

  // What no export can do without: the document loaded, the six tables'
  // bytes written.
  double exportFloor() const { return loadSeconds + writeTablesSeconds; }
  // What no import can do without: the document loaded, the seven tables'
  // bytes read, the result saved.
  double importFloor() const { return loadSeconds + readTablesSeconds + saveSeconds; }
  double exportRaw() const { return readDocumentSeconds + writeTablesSeconds; }
  double importRaw() const { return readDocumentSeconds + readTablesSeconds + writeResultSeconds; }
};

struct CodesFigures {
  size_t fewer = 0, more = 0;
  double fewerSeconds = 0, moreSeconds = 0;
};

std::string fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string seconds(double value) {
  return fixed(value, 3) + " s";
}

std::string times(double value) {
  return fixed(value, 2) + " x";
}

double ratio(uint64_t a, uint64_t b) {
  return static_cast<double>(a) / static_cast<double>(b);
}

void line(const std::string& size, const std::string& what, const std::string& value) {
  std::string label = size + "  " + what;
  label.resize(std::max<size_t>(label.size() + 1, 30), ' ');
  std::cout << label << value << "\n" << std::flush;
}

bool isPlainShape(const std::string& size) {
  return size.find(':') == std::string::npos;
}

std::string mebibytes(uint64_t bytes) {
  return fixed(static_cast<double>(bytes) / (1 << 20), 1) + " MiB";
}

// Writes the school of `shape` under `root`: its document and, in its working
// folder, SOLUC.DBF.
Folders writeSchoolFolders(const SchoolShape& shape, const Options& options,
                           const std::string& root) {
  const std::string schoolDir = files::join(root, shape.name);
  const Folders folders{files::join(schoolDir, kDocumentName), files::join(schoolDir, "qtemp")};
  std::filesystem::create_directories(folders.qtemp);
  const School school = makeSchool(shape, options.seed);
  std::cout << "school " << shape.name << ": " << shape.centres << " schools, " << shape.teachers
            << " teachers, " << shape.groups << " groups, " << shape.assignments << " assignments, "
            << shape.days << " days x " << shape.hours << " hours; " << school.soluc.size()
            << " SOLUC rows (seed " << options.seed << ")\n";
  writeSchool(school, folders.qtemp);  // SOLUC.DBF where the import reads it
  files::replace(files::join(folders.qtemp, kDocumentName), folders.document);
  return folders;
}

// The peak memory of a step run alone in a fresh child.
uint64_t peakOf(const std::string& step, const Folders& folders, const std::string& root) {
  const std::vector<std::string> args = {"--peak", step, folders.document, folders.qtemp};
  return peakOfChild(args, files::join(root, "peak.txt"));
}

std::vector<std::string> tablePaths(const std::string& qtemp, const auto& names) {
  std::vector<std::string> paths;
  for (const char* table : names)
    paths.push_back(files::findEntry(qtemp, std::string(table) + ".DBF"));
  return paths;
}

Figures measure(const SchoolShape& shape, const Options& options, const std::string& root) {
  const Folders folders = writeSchoolFolders(shape, options, root);
  const std::string scratch = files::join(files::join(root, shape.name), "floor");
  std::filesystem::create_directories(scratch);

  Figures fig;
  fig.size = shape.name;
  const int runs = options.runs;
  const std::string best = ", best of " + std::to_string(runs) + ")";

  // The export and the import take turns, run after run, with the bare SAX2
  // pass their processor times are held to.
  Best exported, imported, sax;
  ResultShape result;
  for (int i = 0; i < std::max(runs, 1); ++i) {
    exported.run([&] { exportStep(folders); });
    imported.run([&] { result = importStep(folders); });
    sax.run([&] { bareSax(folders.document); });
  }
  fig.exportSeconds = exported.seconds();
  fig.exportCpu = exported.cpu();
  fig.importSeconds = imported.seconds();
  fig.importCpu = imported.cpu();
  fig.saxSeconds = sax.seconds();
  fig.saxCpu = sax.cpu();
  line(shape.name, "export", seconds(fig.exportSeconds) + "  (lists read + six tables" + best);
  line(shape.name, "import",
       seconds(fig.importSeconds) + "  (" + std::to_string(result.teachers) + " teachers, " +
           std::to_string(result.activities) + " classes" + best);
  const std::string resultFile = resultPath(folders.document);
  const std::vector<uint8_t> indexed = files::readAll(resultFile);
  fig.treeSeconds = bestOf(runs, [&] { treeStep(folders); });
  line(shape.name, "import-tree",
       seconds(fig.treeSeconds) + "  (the result built whole, then saved" + best);
  if (files::readAll(resultFile) != indexed)
    throw Error("the streamed result and the one built whole differ");
  line(shape.name, "import/tree", times(fig.importSeconds / fig.treeSeconds));
  if (options.scan && isPlainShape(shape.name)) {
    const int scanRuns = options.scanRuns > 0        ? options.scanRuns
                         : shape.name == kTargetSize ? 1
                                                     : 3;
    fig.scanSeconds = bestOf(scanRuns, [&] { scanStep(folders); });
    line(shape.name, "import-scan",
         seconds(fig.scanSeconds) + "  (plain scans, best of " + std::to_string(scanRuns) + ")");
    if (files::readAll(resultFile) != indexed) {
      throw Error("the result documents of the indexed and the scanning import differ");
    }
    line(shape.name, "import/scan",
         fixed(fig.importSeconds / fig.scanSeconds, 4) + "  (" +
             fixed(fig.scanSeconds / fig.importSeconds, 1) + " times faster)");
  }

  // The floors, on the files just read and written.
  const std::vector<std::string> importTables = tablePaths(folders.qtemp, kImportTables);
  const std::vector<std::string> exportTables = tablePaths(folders.qtemp, kExportTables);
  std::vector<std::pair<std::string, std::vector<uint8_t>>> tableBytes, resultBytes;
  for (const std::string& path : exportTables)
    tableBytes.emplace_back(files::namePart(path), files::readAll(path));
  resultBytes.emplace_back("result.xml", indexed);
  fig.documentBytes = fileSize(folders.document);
  fig.resultBytes = indexed.size();
  for (const std::string& path : importTables)
    fig.importTableBytes += fileSize(path);
  for (const std::string& path : exportTables)
    fig.exportTableBytes += fileSize(path);

  fig.loadSeconds = bestOf(runs, [&] { bareLoad(folders.document); });
  line(shape.name, "bare load",
       seconds(fig.loadSeconds) + "  (libxml2, document of " + megabytes(fig.documentBytes) + best);
  line(shape.name, "bare sax2",
       seconds(fig.saxSeconds) + "  (libxml2 SAX2 pass, no tree, processor " + seconds(fig.saxCpu) +
           best);
  {
    const BareDocument bareResult(resultFile);
    uint64_t saved = 0;
    fig.saveSeconds =
        bestOf(runs, [&] { saved = bareResult.save(files::join(scratch, "bare.xml")); });
    line(shape.name, "bare save",
         seconds(fig.saveSeconds) + "  (libxml2, the import's result, " + megabytes(saved) +
             " flushed" + best);
  }
  fig.readDocumentSeconds = bestOf(runs, [&] { rawRead({folders.document}); });
  fig.readTablesSeconds = bestOf(runs, [&] { rawRead(importTables); });
  fig.writeResultSeconds = bestOf(runs, [&] { rawWrite(scratch, resultBytes); });
  fig.writeTablesSeconds = bestOf(runs, [&] { rawWrite(scratch, tableBytes); });
  line(shape.name, "raw read document", seconds(fig.readDocumentSeconds));
  line(shape.name, "raw read tables",
       seconds(fig.readTablesSeconds) + "  (the seven the import reads, " +
           megabytes(fig.importTableBytes) + ")");
  line(shape.name, "raw write result",
       seconds(fig.writeResultSeconds) + "  (" + megabytes(fig.resultBytes) + ", flushed)");
  line(shape.name, "raw write tables",
       seconds(fig.writeTablesSeconds) + "  (the six the export writes, " +
           megabytes(fig.exportTableBytes) + ", flushed)");
  line(shape.name, "export/floor",
       times(fig.exportSeconds / fig.exportFloor()) + "  (floor " + seconds(fig.exportFloor()) +
           ": bare load + raw write tables)");
  line(shape.name, "export/bare load", times(fig.exportSeconds / fig.loadSeconds));
  line(shape.name, "export/raw",
       times(fig.exportSeconds / fig.exportRaw()) + "  (raw " + seconds(fig.exportRaw()) +
           ": read document, write tables)");
  line(shape.name, "import/floor",
       times(fig.importSeconds / fig.importFloor()) + "  (floor " + seconds(fig.importFloor()) +
           ": bare load + raw read tables + bare save)");
  line(shape.name, "import/raw",
       times(fig.importSeconds / fig.importRaw()) + "  (raw " + seconds(fig.importRaw()) +
           ": read document and tables, write result)");
  line(shape.name, "export cpu/sax2",
       times(fig.exportCpu / fig.saxCpu) + "  (processor " + seconds(fig.exportCpu) +
           " against the SAX2 pass's " + seconds(fig.saxCpu) + ")");
  line(shape.name, "import cpu/sax2",
       times(fig.importCpu / fig.saxCpu) + "  (processor " + seconds(fig.importCpu) +
           " against the SAX2 pass's " + seconds(fig.saxCpu) + ")");

  auto child = [&](const std::string& step) { return peakOf(step, folders, root); };
  fig.peakIdle = child("none");
  fig.peakLoad = child("load");
  fig.peakExport = child("export");
  fig.peakImport = child("import");
  fig.peakTree = child("import-tree");
  auto againstLoad = [&](const std::string& step, uint64_t peak) {
    line(shape.name, "peak " + step,
         megabytes(peak) + "  (" + times(ratio(peak, fig.peakLoad)) + " the bare load's)");
  };
  againstLoad("export", fig.peakExport);
  againstLoad("import", fig.peakImport);
  againstLoad("import-tree", fig.peakTree);
  line(shape.name, "peak bare load",
       megabytes(fig.peakLoad) + "  (" + times(ratio(fig.peakLoad, fig.documentBytes)) +
           " the document)");
  line(shape.name, "peak idle", megabytes(fig.peakIdle) + "  (the program doing nothing)");
  std::cout << "\n";
  return fig;
}

CodesFigures measureCodes(const Options& options, const std::string& root) {
  CodesFigures fig{options.codes.first, options.codes.second, 0, 0};
  const std::string folder = files::join(root, "codes");
  std::filesystem::create_directories(folder);
  auto load = [&](size_t distinct) {
    const std::string path = files::join(folder, "codes" + std::to_string(distinct) + ".xml");
    writeCodesDocument(path, distinct);
    return Lists::read(path, {"MATERIAS"});
  };
  const Lists fewer = load(fig.fewer), more = load(fig.more);
  auto once = [&](const Lists& lists, size_t distinct) {
    Notices notices;
    const size_t rows = exporting::exportarMaterias(lists, folder, notices);
    if (rows != distinct)
      throw Error("ASIGNOMT holds " + std::to_string(rows) + " rows, not one per distinct code");
  };
  // Short steps on a shared machine: the best of many runs, the two sizes in
  // turn, so that both meet the same moments of the machine.
  const int runs = std::max(4 * options.runs, 20);
  for (int i = 0; i < runs; ++i) {
    const double a = bestOf(1, [&] { once(fewer, fig.fewer); });
    const double b = bestOf(1, [&] { once(more, fig.more); });
    fig.fewerSeconds = i == 0 ? a : std::min(fig.fewerSeconds, a);
    fig.moreSeconds = i == 0 ? b : std::min(fig.moreSeconds, b);
  }
  for (const auto& [distinct, took] :
       {std::pair{fig.fewer, fig.fewerSeconds}, std::pair{fig.more, fig.moreSeconds}}) {
    line("codes", std::to_string(distinct) + " distinct",
         seconds(took) + "  (ASIGNOMT from " + std::to_string(distinct + distinct / 4) +
             " subjects, best of " + std::to_string(runs) + ")");
  }
  line("codes", "growth",
       times(fig.moreSeconds / fig.fewerSeconds) + "  (" + std::to_string(fig.more / fig.fewer) +
           " times the codes)");
  std::cout << "\n";
  return fig;
}

bool check(const std::string& what, bool ok, const std::string& value);

// The growth of each shape with a factor against the shape without it; for
// twice the district school, whether the processor time of each direction
// stays under kMaxDoubleGrowth times the district's (false when it does not).
bool growth(const std::vector<Figures>& all) {
  bool ok = true;
  for (const Figures& f : all) {
    for (const Figures& base : all) {
      if (f.size.rfind(base.size + ":", 0) != 0)
        continue;
      const std::string label = f.size + "/" + base.size;
      line(label, "export", times(f.exportSeconds / base.exportSeconds));
      line(label, "import", times(f.importSeconds / base.importSeconds));
      line(label, "export cpu", times(f.exportCpu / base.exportCpu));
      line(label, "import cpu", times(f.importCpu / base.importCpu));
      if (base.size == kTargetSize && f.size == std::string(kTargetSize) + ":2") {
        ok &= check("twice the school's export in under 2.2 times the processor time",
                    f.exportCpu / base.exportCpu < kMaxDoubleGrowth,
                    fixed(f.exportCpu / base.exportCpu, 2) + " times");
        ok &= check("twice the school's import in under 2.2 times the processor time",
                    f.importCpu / base.importCpu < kMaxDoubleGrowth,
                    fixed(f.importCpu / base.importCpu, 2) + " times");
      }
      line(label, "document", times(ratio(f.documentBytes, base.documentBytes)));
      line(label, "result", times(ratio(f.resultBytes, base.resultBytes)));
      line(label, "peak import", times(ratio(f.peakImport, base.peakImport)));
      std::cout << "\n";
    }
  }
  return ok;
}

bool check(const std::string& what, bool ok, const std::string& value) {
  std::cout << "target  " << what << ": " << value << (ok ? "  ok" : "  MISSED") << "\n";
  return ok;
}

bool checkTargets(const Figures& f, const CodesFigures* codes) {
  bool ok = true;
  const double exportSax = f.exportCpu / f.saxCpu;
  const double importSax = f.importCpu / f.saxCpu;
  ok &= check("export processor time within 1.6 times a bare SAX2 pass's",
              exportSax <= kMaxExportSax, fixed(exportSax, 2) + " times");
  ok &= check("import processor time within 2.5 times a bare SAX2 pass's",
              importSax <= kMaxImportSax, fixed(importSax, 2) + " times");
  if (f.scanSeconds > 0) {
    const double scanRatio = f.scanSeconds / f.importSeconds;
    ok &= check("import at least 50 times faster than the plain scans", scanRatio >= kMinScanRatio,
                fixed(scanRatio, 1) + " times");
  }
  ok &= check("export under 1 s", f.exportSeconds < kMaxSeconds, seconds(f.exportSeconds));
  ok &= check("import under 1 s", f.importSeconds < kMaxSeconds, seconds(f.importSeconds));
  const double exportFloor = f.exportSeconds / f.exportFloor();
  const double importFloor = f.importSeconds / f.importFloor();
  ok &= check("export within 1.5 times its floor", exportFloor <= kMaxFloorRatio,
              fixed(exportFloor, 2) + " times");
  ok &= check("import within 1.5 times its floor", importFloor <= kMaxFloorRatio,
              fixed(importFloor, 2) + " times");
  const double exportMemory = ratio(f.peakExport, f.peakLoad);
  const double importMemory = ratio(f.peakImport, f.peakLoad);
  ok &= check("export peak memory within 1.5 times a bare load's", exportMemory <= kMaxMemoryRatio,
              fixed(exportMemory, 2) + " times");
  ok &= check("import peak memory within 1.5 times a bare load's", importMemory <= kMaxMemoryRatio,
              fixed(importMemory, 2) + " times");
  if (codes && codes->more == 10 * codes->fewer) {
    const double growth = codes->moreSeconds / codes->fewerSeconds;
    ok &= check(std::to_string(codes->more) +
                    " distinct subject codes in under 12 times the time of " +
                    std::to_string(codes->fewer),
                growth < kMaxCodesGrowth, fixed(growth, 1) + " times");
  }
  return ok;
}

// The peak memory of export and import on ten times the district school.
struct LargePeaks {
  uint64_t exportPeak = 0, importPeak = 0;
};

// Writes the large school and measures only the two peaks (the export first:
// it writes the tables the import reads).
LargePeaks measureLargePeaks(const Options& options, const std::string& root) {
  const Folders folders = writeSchoolFolders(*shapeNamed(kLargeSize), options, root);
  LargePeaks peaks;
  peaks.exportPeak = peakOf("export", folders, root);
  peaks.importPeak = peakOf("import", folders, root);
  line(kLargeSize, "peak export", megabytes(peaks.exportPeak));
  line(kLargeSize, "peak import", megabytes(peaks.importPeak));
  std::cout << "\n";
  return peaks;
}

bool checkLargeTargets(const LargePeaks& peaks) {
  bool ok = true;
  ok &= check(std::string("export peak memory on ") + kLargeSize + " under 64 MiB",
              peaks.exportPeak < kMaxLargePeak, mebibytes(peaks.exportPeak));
  ok &= check(std::string("import peak memory on ") + kLargeSize + " under 64 MiB",
              peaks.importPeak < kMaxLargePeak, mebibytes(peaks.importPeak));
  return ok;
}

// The child of peakOfChild(): one step, once.
int runPeakChild(const std::vector<std::string>& args) {
  if (args.size() != 4)
    return 2;
  const Folders folders{args[1], args[2]};
  if (args[0] == "export")
    exportStep(folders);
  if (args[0] == "import")
    importStep(folders);
  if (args[0] == "import-tree")
    treeStep(folders);
  if (args[0] == "load")
    bareLoad(folders.document);
  reportPeak(args[3]);
  return 0;
}

int usage() {
  std::cerr << "usage: tts_bench [--sizes small,large,district,district:2] [--seed N] [--runs N]"
               " [--scan-runs N] [--no-scan] [--codes N,M] [--keep]\n";
  return 2;
}

bool parseCodes(const std::string& text, std::pair<size_t, size_t>& codes) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos)
    return false;
  try {
    codes = {std::stoul(text.substr(0, comma)), std::stoul(text.substr(comma + 1))};
  } catch (const std::exception&) {
    return false;
  }
  return codes.first > 0 && codes.second > 0;
}

int run(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "--peak") {
    return runPeakChild(std::vector<std::string>(args.begin() + 1, args.end()));
  }
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--keep") {
      options.keep = true;
    } else if (args[i] == "--no-scan") {
      options.scan = false;
    } else if (args[i] == "--sizes" && hasValue) {
      options.sizes.clear();
      std::stringstream list(args[++i]);
      for (std::string name; std::getline(list, name, ',');) {
        if (!shapeNamed(name))
          return usage();
        options.sizes.push_back(name);
      }
    } else if (args[i] == "--seed" && hasValue) {
      options.seed = static_cast<uint32_t>(std::stoul(args[++i]));
    } else if (args[i] == "--runs" && hasValue) {
      options.runs = std::stoi(args[++i]);
    } else if (args[i] == "--scan-runs" && hasValue) {
      options.scanRuns = std::stoi(args[++i]);
    } else if (args[i] == "--codes" && hasValue) {
      if (!parseCodes(args[++i], options.codes))
        return usage();
    } else {
      return usage();
    }
  }

  const char* tmp = std::getenv("TMPDIR");
  const std::string root = files::makeUniqueFolder(tmp && *tmp ? tmp : "/tmp", "tts_bench_");
  int code = 0;
  try {
    const CodesFigures codes = measureCodes(options, root);
    std::vector<Figures> all;
    for (const std::string& name : options.sizes)
      all.push_back(measure(*shapeNamed(name), options, root));
    if (!growth(all))
      code = 1;
    const bool target =
        std::find(options.sizes.begin(), options.sizes.end(), kTargetSize) != options.sizes.end();
    // The memory targets on ten times the district: from its figures when it
    // was measured, else from its two peaks alone.
    LargePeaks large;
    if (target) {
      bool measured = false;
      for (const Figures& figures : all) {
        if (figures.size == kLargeSize) {
          large = {figures.peakExport, figures.peakImport};
          measured = true;
        }
      }
      if (!measured)
        large = measureLargePeaks(options, root);
    }
    for (const Figures& figures : all) {
      if (figures.size == kTargetSize && !checkTargets(figures, &codes))
        code = 1;
    }
    if (!target) {
      std::cout << "targets not checked: they apply to the " << kTargetSize << " school\n";
    } else if (!checkLargeTargets(large)) {
      code = 1;
    }
  } catch (...) {
    if (!options.keep)
      files::removeTreeQuietly(root);
    throw;
  }
  if (options.keep) {
    std::cout << "schools kept in " << root << "\n";
  } else {
    files::removeTreeQuietly(root);
  }
  return code;
}

}  // namespace
}  // namespace tts::bench

int main(int argc, char** argv) {
  try {
    return tts::bench::run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const tts::Error& e) {
    std::cerr << "tts_bench: " << tts::utf8FromAnsi(e.what()) << "\n";
  } catch (const std::exception& e) {
    std::cerr << "tts_bench: " << e.what() << "\n";
  }
  return 1;
}
