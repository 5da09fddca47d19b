/*
 * Builds interchange document text by appending to one string: values become `salida` or `entrada`
 * elements, records become `listasal` elements, lists wrap records in a `listasal` carrying the
 * seq, and documentText wraps already written lists in SERVICIO and SALIDAS. Indentation is
 * `layout.step` spaces per nesting level. Records, lists and the document each end with their own
 * line break, so pieces can be concatenated in order. Names, texts and seqs pass through
 * xml::appendEscaped; tags are written as given.
 */
#include "kit/document.h"

#include <string_view>

#include "xml/writing.h"

namespace tts::kit {
namespace {

// With kCompact (step 0) nothing is written; kIndented at level 2 gives 4 spaces.
void appendIndent(std::string& out, Layout layout, int level) {
  out.append(static_cast<size_t>(layout.step * level), ' ');
}

// <NAME dato="..">TEXT</NAME>, or <NAME dato=".."/> without text.
void appendElement(std::string& out, std::string_view name, const Value& value) {
  out += '<';
  out += name;
  if (!value.first.empty()) {
    out += " dato=\"";
    xml::appendEscaped(out, value.first);
    out += '"';
  }
  // Empty text gives the self-closing form, e.g. `<salida dato="X"/>`, whether or not a name was
  // written.
  if (value.second.empty()) {
    out += "/>";
    return;
  }
  out += '>';
  xml::appendEscaped(out, value.second);
  out += "</";
  out += name;
  out += '>';
}

// `count` elements, each appended by `each(out, i)`, between an opening and a
// closing tag: each on a line of its own one level deeper, or all on the
// opening's line.
template <typename Each>
void appendBlock(std::string& out, std::string_view open, std::string_view close, size_t count,
                 Each each, Layout layout, int level) {
  appendIndent(out, layout, level);
  out += open;
  for (size_t i = 0; i < count; ++i) {
    // With valuePerLine each child gets its own line one level deeper and the closing tag returns
    // to `level`; otherwise two values give `<listasal><salida…/><salida…/></listasal>` on one
    // line.
    if (layout.valuePerLine) {
      out += '\n';
      appendIndent(out, layout, level + 1);
    }
    each(out, i);
  }
  if (layout.valuePerLine) {
    out += '\n';
    appendIndent(out, layout, level);
  }
  out += close;
  out += '\n';
}

// A record of `count` elements appended by `each`.
template <typename Each>
void appendRecordOf(std::string& out, size_t count, Each each, Layout layout, int level) {
  // Without this, valuePerLine would write an opening and closing tag on separate lines with
  // nothing between them.
  if (count == 0) {
    appendIndent(out, layout, level);
    out += "<listasal/>\n";
    return;
  }
  appendBlock(out, "<listasal>", "</listasal>", count, each, layout, level);
}

void appendListOpen(std::string& out, const std::string& seq, Layout layout, int level) {
  appendIndent(out, layout, level);
  out += "<listasal seq=\"";
  xml::appendEscaped(out, seq);
  out += "\">\n";
}

void appendListClose(std::string& out, Layout layout, int level) {
  appendIndent(out, layout, level);
  out += "</listasal>\n";
}

}  // namespace

std::string salida(const Value& value) {
  std::string out;
  appendElement(out, "salida", value);
  return out;
}

std::string recordText(const std::vector<std::string>& elements, Layout layout, int level) {
  std::string out;
  appendRecordOf(
      out, elements.size(), [&](std::string& o, size_t i) { o += elements[i]; }, layout, level);
  return out;
}

std::string recordText(const Record& record, Layout layout, int level) {
  std::string out;
  appendRecord(out, record, layout, level);
  return out;
}

void appendRecord(std::string& out, const Record& record, Layout layout, int level) {
  appendRecordOf(
      out, record.size(), [&](std::string& o, size_t i) { appendElement(o, "salida", record[i]); },
      layout, level);
}

std::string listText(const std::string& seq, const std::vector<std::string>& records, Layout layout,
                     int level) {
  std::string out;
  appendListOpen(out, seq, layout, level);
  // Records go in verbatim, so they line up only if written at level + 1, as appendList does.
  for (const std::string& r : records)
    out += r;
  appendListClose(out, layout, level);
  return out;
}

void appendList(std::string& out, const List& list, Layout layout, int level) {
  appendListOpen(out, list.seq, layout, level);
  for (const Record& record : list.records)
    appendRecord(out, record, layout, level + 1);
  appendListClose(out, layout, level);
}

std::string documentText(const Document& document, Layout layout) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  if (!document.comment.empty())
    out += "<!-- " + document.comment + " -->\n";
  out += "<SERVICIO>\n";
  // ENTRADAS is left out entirely when it has no values; SALIDAS is always written, even empty.
  if (!document.entradas.empty()) {
    appendBlock(
        out, "<ENTRADAS>", "</ENTRADAS>", document.entradas.size(),
        [&](std::string& o, size_t i) { appendElement(o, "entrada", document.entradas[i]); },
        layout, 1);
  }
  appendIndent(out, layout, 1);
  out += "<SALIDAS>\n";
  // Lists go in verbatim, so they sit correctly inside SALIDAS only when written at level 2.
  out += document.lists;
  appendIndent(out, layout, 1);
  out += "</SALIDAS>\n</SERVICIO>\n";
  return out;
}

}  // namespace tts::kit
