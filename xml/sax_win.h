// The XML component's SAX reader ("Msxml2.SAXXMLReader.3.0"): the parser of
// the component's load, without the tree. It reads decoded text (as load()
// hands it to the component) and passes what it meets to a content handler as
// it meets it. It stops at the parser's first complaint, a fault or not; the
// words for a refusal are the load's, so a caller that is refused loads the
// text to learn them (or to find that the load takes it: Wine's load lets some
// complaints pass, such as a prefix no namespace is bound to).
#pragma once

#include <windows.h>

#include <msxml2.h>

#include <string>

namespace tts::xml::sax {

// How a reading ended.
enum class Outcome {
  Read,         // to its end, without a complaint
  Refused,      // the parser complained, or the handler stopped it
  Unavailable,  // no reader could be created
};

// Reads `text` (UTF-8) with the component's SAX reader, handing its events to
// `content`, which may be null when only the text's check is wanted. Throws
// Error when memory runs out for the bytes handed to the reader.
Outcome read(const std::string& text, ISAXContentHandler* content);

// The interface identifiers of the reader's content handler.
extern const IID kContentHandlerIid;

}  // namespace tts::xml::sax
