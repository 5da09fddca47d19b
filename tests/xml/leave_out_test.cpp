// Loading with the root's first child of a name left out gives the document
// that loading and then removing that child gives: the same bytes when saved,
// the same answer about the child, the same refusals. Neither back end builds
// the part it leaves out (the Windows one has its component check the whole
// text apart), so the two ways differ inside it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/testing.h"
#include "xml/xml.h"

namespace tts::xml {
namespace {

using tts::testing::TempFolder;

struct LeaveOutCase {
  const char* label;
  std::string document;
};

const LeaveOutCase kCases[] = {
    {"Indented",
     "<?xml version=\"1.0\"?>\n<R>\n  <A>1</A>\n  <SALIDAS>\n    <l seq=\"x\"><s>v</s>"
     "</l>\n  </SALIDAS>\n  <B/>\n</R>\n"},
    {"EmptyTag", "<R><SALIDAS/><B>t</B></R>"},
    {"Only", "<R><SALIDAS>x</SALIDAS></R>"},
    {"Second", "<R><SALIDAS>1</SALIDAS>mid<SALIDAS>2</SALIDAS></R>"},
    {"NestedSameName", "<R><SALIDAS><SALIDAS>in</SALIDAS><x/></SALIDAS><SALIDAS>2</SALIDAS></R>"},
    {"Everything",
     "<R><!--a--><SALIDAS a=\"1\"><?pi d?><!--c--><![CDATA[<x>]]>&amp;&#233;"
     "<y xmlns:p=\"urn:p\" p:z=\"1\"/></SALIDAS><?pi e?>tail</R>"},
    {"InANamespace", "<R xmlns:p=\"urn:p\"><p:SALIDAS>1</p:SALIDAS><SALIDAS>2</SALIDAS></R>"},
    {"DefaultNamespace", "<R xmlns=\"urn:d\"><SALIDAS>1</SALIDAS></R>"},
    {"DeeperOnly", "<R><A><SALIDAS>1</SALIDAS></A></R>"},
    {"RootSoNamed", "<SALIDAS><B>1</B></SALIDAS>"},
    {"LookalikesFirst",
     "<R><!--<SALIDAS>x</SALIDAS>--><![CDATA[<SALIDAS>]]><?p <SALIDAS>?><SALIDASX/>"
     "<x a='>SALIDAS'/><B><SALIDAS/></B>\n  <SALIDAS a=\"x>y\">1</SALIDAS>\n  <C/></R>"},
    {"DocumentType", "<!DOCTYPE R [<!ELEMENT R ANY>]>\n<R>\n  <SALIDAS>1</SALIDAS>\n</R>"},
    {"DefaultNamespaceOnTheChild", "<R><SALIDAS xmlns=\"urn:d\">1</SALIDAS><SALIDAS/></R>"},
    {"Latin1",
     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<R>\xE9<SALIDAS>\xF1</SALIDAS>"
     "\xFA</R>\r\n"},
};

void PrintTo(const LeaveOutCase& c, std::ostream* os) {
  *os << c.label;
}

class LeaveOut : public ::testing::TestWithParam<LeaveOutCase> {};

TEST_P(LeaveOut, GivesTheDocumentThatRemovingTheChildGives) {
  TempFolder folder;
  const std::string path = folder.write("doc.xml", GetParam().document);
  auto removed = createDocument();
  removed->load(path);
  NodePtr root = removed->documentElement();
  NodePtr child = root->selectSingleNode("SALIDAS");
  if (child)
    root->removeChild(child);

  auto left = createDocument();
  EXPECT_EQ(left->loadLeavingOut(path, "SALIDAS"), child != nullptr);
  EXPECT_EQ(left->serialize(path), removed->serialize(path));
  // The document goes on as any other: a new element where the old one was.
  left->documentElement()->appendChild(left->createElement("SALIDAS"));
  removed->documentElement()->appendChild(removed->createElement("SALIDAS"));
  EXPECT_EQ(left->serialize(path), removed->serialize(path));
}

INSTANTIATE_TEST_SUITE_P(Documents, LeaveOut, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LeaveOutCase>& param) {
                           return std::string(param.param.label);
                         });

// A fault inside the part left out is refused as load() refuses it, in the
// same words. (Wine's component takes an unbound prefix; then both take it.)
TEST(LeaveOutFaults, AreRefusedAsTheWholeLoadRefusesThem) {
  const std::vector<std::string> faulty = {
      "<R><SALIDAS><a></b></SALIDAS></R>", "<R><SALIDAS><a x=\"1\" x=\"2\"/></SALIDAS></R>",
      "<R><SALIDAS><p:a/></SALIDAS></R>",  "<R><SALIDAS>&nada;</SALIDAS></R>",
      "<R><SALIDAS>\xFF</SALIDAS></R>",    "<R><SALIDAS>",
  };
  TempFolder folder;
  size_t refused = 0;
  for (const std::string& bytes : faulty) {
    const std::string path = folder.write("bad.xml", bytes);
    std::string whole;
    try {
      createDocument()->load(path);
    } catch (const Error& e) {
      whole = e.what();
    }
    if (whole.empty()) {
      EXPECT_NO_THROW(createDocument()->loadLeavingOut(path, "SALIDAS")) << bytes;
      continue;
    }
    ++refused;
    auto left = createDocument();
    EXPECT_THROW_MSG(left->loadLeavingOut(path, "SALIDAS"), whole);
    // Nothing of the refused file stays, not even the part without the child.
    EXPECT_EQ(left->documentElement(), nullptr) << bytes;
  }
  EXPECT_GE(refused, faulty.size() - 1);
}

}  // namespace
}  // namespace tts::xml
