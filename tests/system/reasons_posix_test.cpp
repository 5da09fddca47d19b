// Every system error a user can meet reads in Spanish; a code without its own
// words gets a Spanish general wording with the number.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "system/files.h"
#include "tests/support/testing.h"

namespace tts::testing {
namespace {

struct Reason {
  int code;
  const char* text;
};

const Reason kReasons[] = {
    {ENOENT, "no existe"},
    {EACCES, "acceso denegado"},
    {EIO, "error de lectura o escritura en el disco"},
    {ENAMETOOLONG, "el nombre es demasiado largo"},
    {ENOSPC, "no queda espacio en el disco"},
    {EROFS, "el disco es de solo lectura"},
    {EDQUOT, "se ha agotado la cuota de disco"},
    {EMFILE, "hay demasiados archivos abiertos"},
    {ELOOP, "demasiados enlaces simb\xF3licos"},
    {EXDEV, "est\xE1 en otro disco"},
    {9999, "error 9999 del sistema"},
};

class SystemReason : public ::testing::TestWithParam<Reason> {};

TEST_P(SystemReason, IsSpanish) {
  EXPECT_EQ(files::systemReason(static_cast<unsigned long>(GetParam().code)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Codes, SystemReason, ::testing::ValuesIn(kReasons));

// A real one: a name longer than the disk takes.
TEST(SystemReasonOnDisk, ANameTooLongIsToldInSpanish) {
  TempFolder folder;
  EXPECT_THROW_HAS(folder.write(std::string(300, 'n'), "x"), "el nombre es demasiado largo");
}

}  // namespace
}  // namespace tts::testing
