// libxml2 with a parser of its own, no options but NONET: the strictest reading
// of the file, apart from the service's loading rules.
#include <libxml/parser.h>

#include "fuzz/outside_reader.h"

namespace tts::fuzz {

bool readsAsWellFormed(const std::string& path) {
  xmlParserCtxtPtr parser = xmlNewParserCtxt();
  if (!parser)
    return false;
  xmlSetStructuredErrorFunc(nullptr, [](void*, xmlErrorPtr) {});
  xmlDocPtr doc = xmlCtxtReadFile(parser, path.c_str(), nullptr, XML_PARSE_NONET);
  const bool ok = doc && parser->wellFormed && parser->nsWellFormed;
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  xmlFreeDoc(doc);
  xmlFreeParserCtxt(parser);
  return ok;
}

}  // namespace tts::fuzz
