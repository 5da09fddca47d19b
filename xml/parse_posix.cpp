// libxml2's parser over one file, with the system's checks and words.
#include "xml/parse_posix.h"

#include <libxml/parserInternals.h>

#include <algorithm>
#include <cstring>

#include "system/error.h"
#include "system/files.h"
#include "system/text.h"
#include "xml/messages.h"
#include "xml/prolog.h"

namespace tts::xml::libxml_backend {

namespace {

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_COMPACT;

void keepFirst(void* data, xmlErrorPtr error) {
  auto* first = static_cast<FirstError*>(data);
  // A reference to an undeclared entity is only a warning where the document
  // names an external DTD, which is never loaded: its text would be lost, so
  // it is refused as any other error.
  const bool counts = error->level >= XML_ERR_ERROR || error->code == XML_WAR_UNDECLARED_ENTITY;
  if (first->seen || !counts)
    return;
  first->seen = true;
  first->code = error->code;
  first->line = error->line;
  first->column = error->int2;
  first->message = error->message ? error->message : "";
  first->detail = error->str1 ? error->str1 : "";
}

// The service's words for libxml2's error.
std::string reasonOf(const FirstError& error) {
  // libxml2 reports a reference to a character XML does not allow as an
  // invalid character.
  if (error.message.find("CharRef") != std::string::npos)
    return reasonOf(Fault::BadCharacterReference);
  switch (error.code) {
    case XML_ERR_NO_MEMORY:
      return reasonOf(Fault::OutOfMemory);
    case XML_ERR_DOCUMENT_EMPTY:
      return reasonOf(Fault::NoRootOrTextBefore);
    case XML_ERR_DOCUMENT_END:
      return reasonOf(Fault::ContentAfterRoot);
    case XML_ERR_INVALID_HEX_CHARREF:
    case XML_ERR_INVALID_DEC_CHARREF:
    case XML_ERR_INVALID_CHARREF:
      return reasonOf(Fault::BadCharacterReference);
    case XML_ERR_INVALID_CHAR:
    case XML_ERR_INVALID_ENCODING:
      return reasonOf(Fault::BadCharacter);
    case XML_ERR_UNSUPPORTED_ENCODING:
      // The name as the document writes it: ASCII letters, digits and
      // punctuation, so that it reads the same in the ANSI code page.
      return error.detail.empty() ? reasonOf(Fault::UnknownEncoding)
                                  : encodingUnknownReason(ansiFromUtf8(error.detail));
    case XML_ERR_ENTITYREF_SEMICOL_MISSING:
    case XML_ERR_NAME_REQUIRED:
      return reasonOf(Fault::BadAmpersand);
    case XML_ERR_UNDECLARED_ENTITY:
    case XML_WAR_UNDECLARED_ENTITY:
      return reasonOf(Fault::UndeclaredEntity);
    case XML_ERR_LT_IN_ATTRIBUTE:
      return reasonOf(Fault::LessThanInAttribute);
    case XML_ERR_ATTRIBUTE_NOT_STARTED:
    case XML_ERR_ATTRIBUTE_NOT_FINISHED:
    case XML_ERR_ATTRIBUTE_WITHOUT_VALUE:
    case XML_ERR_STRING_NOT_STARTED:
    case XML_ERR_STRING_NOT_CLOSED:
    case XML_ERR_LITERAL_NOT_STARTED:
    case XML_ERR_LITERAL_NOT_FINISHED:
      return reasonOf(Fault::BadAttribute);
    case XML_ERR_ATTRIBUTE_REDEFINED:
    case XML_NS_ERR_ATTRIBUTE_REDEFINED:
      return reasonOf(Fault::RepeatedAttribute);
    case XML_ERR_COMMENT_NOT_FINISHED:
      return reasonOf(Fault::UnclosedComment);
    case XML_ERR_HYPHEN_IN_COMMENT:
      return reasonOf(Fault::DoubleHyphenInComment);
    case XML_ERR_PI_NOT_STARTED:
    case XML_ERR_PI_NOT_FINISHED:
    case XML_ERR_XMLDECL_NOT_STARTED:
    case XML_ERR_XMLDECL_NOT_FINISHED:
    case XML_ERR_VERSION_MISSING:
      return reasonOf(Fault::BadInstruction);
    case XML_ERR_RESERVED_XML_NAME:
      return reasonOf(Fault::LateDeclaration);
    case XML_ERR_DOCTYPE_NOT_FINISHED:
      return reasonOf(Fault::BadDocumentType);
    case XML_ERR_MISPLACED_CDATA_END:
      return reasonOf(Fault::CdataEndInText);
    case XML_ERR_CDATA_NOT_FINISHED:
      return reasonOf(Fault::UnclosedCdata);
    case XML_ERR_TAG_NAME_MISMATCH:
      return reasonOf(Fault::MismatchedEndTag);
    case XML_ERR_TAG_NOT_FINISHED:
    case XML_ERR_LTSLASH_REQUIRED:
      return reasonOf(Fault::UnclosedElement);
    case XML_ERR_GT_REQUIRED:
    case XML_ERR_SPACE_REQUIRED:
      return reasonOf(Fault::BadTag);
    case XML_ERR_NAME_TOO_LONG:
      return reasonOf(Fault::NameTooLong);
    case XML_NS_ERR_UNDEFINED_NAMESPACE:
      return reasonOf(Fault::UndeclaredPrefix);
    case XML_ERR_ENTITY_LOOP:
    case XML_ERR_ENTITY_BOUNDARY:
    case XML_ERR_ENTITY_PE_INTERNAL:
      return reasonOf(Fault::BadEntity);
    default:
      break;
  }
  if (error.code == XML_ERR_INTERNAL_ERROR && error.message.find("depth") != std::string::npos) {
    return tooDeepReason(static_cast<size_t>(xmlParserMaxDepth));
  }
  if (error.message.find("Huge") != std::string::npos ||
      error.message.find("huge") != std::string::npos ||
      error.message.find("too long") != std::string::npos) {
    return reasonOf(Fault::TooLong);
  }
  return parserErrorReason(error.code);
}

// The file is read this much at a time before parsing, until the prolog's
// checks can decide.
constexpr size_t kHeadStep = 1u << 16;

}  // namespace

ErrorCapture::ErrorCapture(FirstError& first)
    : oldContext_(xmlStructuredErrorContext), oldHandler_(xmlStructuredError) {
  xmlSetStructuredErrorFunc(&first, keepFirst);
}

ErrorCapture::~ErrorCapture() {
  xmlSetStructuredErrorFunc(oldContext_, oldHandler_);
}

FileParser::FileParser(const std::string& path) : path_(path), file_(path) {
  bool whole = false;
  while (!whole && !reachesPastProlog(head_)) {
    const size_t had = head_.size();
    head_.resize(had + kHeadStep);
    const size_t got = file_.read(head_.data() + had, kHeadStep);
    head_.resize(had + got);
    whole = got < kHeadStep;
  }
  fileEnded_ = whole;
  if (whole && isBlank(std::string_view(reinterpret_cast<const char*>(head_.data()), head_.size())))
    fail(reasonOf(Fault::NoRoot));
  refuseDeclaredEntities(head_, path_);
  utf8Bom_ = head_.size() >= 3 && std::memcmp(head_.data(), "\xEF\xBB\xBF", 3) == 0;
  ctxt_ = xmlNewParserCtxt();
  if (!ctxt_)
    fail(reasonOf(Fault::OutOfMemory));
}

FileParser::~FileParser() {
  xmlFreeParserCtxt(ctxt_);
}

int FileParser::readBytes(void* context, char* buffer, int length) {
  auto& parser = *static_cast<FileParser*>(context);
  std::vector<uint8_t>& pending = parser.head_;
  // libxml2 asks for a few kilobytes at a time: the file is read in pieces
  // of kHeadStep and handed over from them, a system call per piece.
  if (parser.headTaken_ == pending.size() && !parser.fileEnded_) {
    try {
      pending.resize(kHeadStep);
      pending.resize(parser.file_.read(pending.data(), kHeadStep));
    } catch (const Error& e) {
      // libxml2's callback must not let an exception through: the failure
      // is kept for parse() to throw once the parser has stopped.
      parser.readFailure_ = e.what();
      return -1;
    }
    parser.headTaken_ = 0;
    parser.fileEnded_ = pending.size() < kHeadStep;
  }
  const size_t given = std::min(static_cast<size_t>(length), pending.size() - parser.headTaken_);
  std::memcpy(buffer, pending.data() + parser.headTaken_, given);
  parser.headTaken_ += given;
  return static_cast<int>(given);
}

xmlDocPtr FileParser::parse() {
  xmlDocPtr doc = nullptr;
  {
    ErrorCapture capture(error_);
    parsing_ = true;
    doc = xmlCtxtReadIO(ctxt_, readBytes, nullptr, this, nullptr, nullptr, kParseOptions);
    parsing_ = false;
  }
  if (!readFailure_.empty()) {
    xmlFreeDoc(doc);
    throw Error(readFailure_);
  }
  if (error_.seen || refused_ || !ctxt_->wellFormed || !ctxt_->nsWellFormed) {
    xmlFreeDoc(doc);
    if (error_.seen) {
      throw Error(notValidMessage(path_, reasonOf(error_), static_cast<size_t>(error_.line),
                                  static_cast<size_t>(error_.column)));
    }
    if (refused_) {
      throw Error(notValidMessage(path_, refusal_, static_cast<size_t>(refusalLine_),
                                  static_cast<size_t>(refusalColumn_)));
    }
    fail(reasonOf(Fault::NotXml));
  }
  return doc;
}

void FileParser::refuse(const std::string& reason) {
  if (!parsing_ || error_.seen || refused_)
    return;
  refused_ = true;
  refusal_ = reason;
  refusalLine_ = ctxt_->input ? ctxt_->input->line : 0;
  refusalColumn_ = ctxt_->input ? ctxt_->input->col : 0;
  xmlStopParser(ctxt_);
}

void FileParser::fail(const std::string& reason) const {
  throw Error(notValidMessage(path_, reason));
}

}  // namespace tts::xml::libxml_backend
