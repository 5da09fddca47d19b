#include "kit/document.h"

#include "platform/markup.h"

namespace tts::kit {
namespace {

std::string indent(Layout layout, int level) {
  return std::string(static_cast<size_t>(layout.step * level), ' ');
}

// <NAME dato="..">TEXT</NAME>, or <NAME dato=".."/> without text.
std::string element(const char* name, const Value& value) {
  std::string out = "<";
  out += name;
  if (!value.first.empty()) {
    out += " dato=\"";
    appendEscapedMarkup(out, value.first);
    out += "\"";
  }
  if (value.second.empty())
    return out + "/>";
  out += ">";
  appendEscapedMarkup(out, value.second);
  return out + "</" + name + ">";
}

// Elements between an opening and a closing tag, each on a line of its own
// one level deeper or all on the opening's line.
std::string block(const std::string& open, const std::string& close,
                  const std::vector<std::string>& elements, Layout layout, int level) {
  const std::string margin = indent(layout, level);
  if (!layout.valuePerLine) {
    std::string out = margin + open;
    for (const std::string& e : elements)
      out += e;
    return out + close + "\n";
  }
  std::string out = margin + open + "\n";
  for (const std::string& e : elements)
    out += indent(layout, level + 1) + e + "\n";
  return out + margin + close + "\n";
}

}  // namespace

std::string salida(const Value& value) {
  return element("salida", value);
}

std::string recordText(const std::vector<std::string>& elements, Layout layout, int level) {
  if (elements.empty())
    return indent(layout, level) + "<listasal/>\n";
  return block("<listasal>", "</listasal>", elements, layout, level);
}

std::string recordText(const Record& record, Layout layout, int level) {
  std::vector<std::string> elements;
  for (const Value& value : record)
    elements.push_back(salida(value));
  return recordText(elements, layout, level);
}

std::string listText(const std::string& seq, const std::vector<std::string>& records, Layout layout,
                     int level) {
  const std::string margin = indent(layout, level);
  std::string out = margin + "<listasal seq=\"";
  appendEscapedMarkup(out, seq);
  out += "\">\n";
  for (const std::string& r : records)
    out += r;
  return out + margin + "</listasal>\n";
}

std::string listText(const List& list, Layout layout, int level) {
  std::vector<std::string> records;
  for (const Record& record : list.records)
    records.push_back(recordText(record, layout, level + 1));
  return listText(list.seq, records, layout, level);
}

std::string documentText(const Document& document, Layout layout) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  if (!document.comment.empty())
    out += "<!-- " + document.comment + " -->\n";
  out += "<SERVICIO>\n";
  if (!document.entradas.empty()) {
    std::vector<std::string> entradas;
    for (const Value& value : document.entradas)
      entradas.push_back(element("entrada", value));
    out += block("<ENTRADAS>", "</ENTRADAS>", entradas, layout, 1);
  }
  out += indent(layout, 1) + "<SALIDAS>\n";
  for (const std::string& list : document.lists)
    out += list;
  return out + indent(layout, 1) + "</SALIDAS>\n</SERVICIO>\n";
}

}  // namespace tts::kit
