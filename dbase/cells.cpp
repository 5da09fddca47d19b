#include "dbase/cells.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "dbase/bytes.h"

namespace tts::dbase {

namespace {

// Milliseconds in a day, and day numbers of fixed dates counted from
// 0001-01-01 = day 1 (the level-7 timestamp's origin).
constexpr double kMsPerDay = 86400000.0;
constexpr int64_t kDayOf18991230 = 693594;     // the engine's day 0 for floats
constexpr int64_t kJulianDayOfDay0 = 1721425;  // Julian day number of day 0

double bitsToDouble(uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

uint64_t doubleToBits(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

constexpr uint64_t kSign64 = uint64_t{1} << 63;

// The text of a text field: up to the first NUL, without trailing blanks.
size_t textLength(const uint8_t* p, size_t width) {
  const void* nul = std::memchr(p, 0, width);
  size_t n = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - p) : width;
  // Eight blanks at a time: a name is often a few letters in a wide field.
  constexpr uint64_t kBlanks = 0x2020202020202020u;
  while (n >= 8) {
    uint64_t word;
    std::memcpy(&word, p + n - 8, 8);
    if (word != kBlanks)
      break;
    n -= 8;
  }
  while (n > 0 && p[n - 1] == ' ')
    --n;
  return n;
}

bool isPad(uint8_t c) {
  return c == ' ' || c == 0;
}

// Digits of a numeric field without the padding on either side.
std::string_view digitsOf(const uint8_t* p, size_t width) {
  size_t begin = 0;
  size_t end = width;
  while (begin < end && isPad(p[begin]))
    ++begin;
  while (end > begin && isPad(p[end - 1]))
    --end;
  return std::string_view(reinterpret_cast<const char*>(p) + begin, end - begin);
}

// Digits already in the form formatNumber() gives their number: an optional
// "-" and 1 to 15 digits without a leading zero, or "0" alone.
bool isPlainWhole(std::string_view text) {
  const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  const size_t digits = text.size() - sign;
  if (digits == 0 || digits > 15)
    return false;
  if (text[sign] == '0')
    return digits == 1 && sign == 0;
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(sign), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

bool allStars(std::string_view text) {
  return text.find_first_not_of('*') == std::string_view::npos;
}

struct Civil {
  int64_t year;
  int month;
  int day;
};

// Calendar date of a day count from 1970-01-01 (proleptic Gregorian).
Civil civilFromEpochDays(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Day count from 1970-01-01 of a calendar date.
int64_t epochDaysFromCivil(int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

constexpr int64_t kDayOf19700101 = 719163;  // in the 0001-01-01 = 1 count

// A moment as day number (0001-01-01 = 1) and milliseconds in the day. False
// when the field holds none or no sound moment.
bool momentOf(const Field& field, const uint8_t* p, int64_t& day, int64_t& ms) {
  if (field.encoding == Encoding::Timestamp) {
    uint64_t bits = be64(p);
    if (bits == 0)
      return false;
    // Real files hold the plain IEEE bits; the ordered form of 'O' fields sets
    // the sign bit of a positive value. Both read the same here.
    double total = bitsToDouble(bits & ~kSign64);
    if (!std::isfinite(total) || total < kMsPerDay || total > 4e17)
      return false;
    double whole = std::floor(total / kMsPerDay);
    day = static_cast<int64_t>(whole);
    ms = static_cast<int64_t>(std::llround(total - whole * kMsPerDay));
  } else {  // FoxDateTime
    uint32_t julian = le32(p);
    uint32_t millis = le32(p + 4);
    if (julian == 0 && millis == 0)
      return false;
    if (julian <= kJulianDayOfDay0)
      return false;
    day = static_cast<int64_t>(julian) - kJulianDayOfDay0;
    ms = millis;
  }
  if (ms >= 86400000) {
    day += ms / 86400000;
    ms %= 86400000;
  }
  return true;
}

// Day number (0001-01-01 = 1) of a D field; false when blank or not a date.
bool dateOf(const uint8_t* p, int64_t& day) {
  int values[8];
  for (int i = 0; i < 8; ++i) {
    if (p[i] < '0' || p[i] > '9')
      return false;
    values[i] = p[i] - '0';
  }
  int year = values[0] * 1000 + values[1] * 100 + values[2] * 10 + values[3];
  int month = values[4] * 10 + values[5];
  int dayOfMonth = values[6] * 10 + values[7];
  if (year == 0 || month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > 31)
    return false;
  day = epochDaysFromCivil(year, month, dayOfMonth) + kDayOf19700101;
  return true;
}

std::string dateText(int64_t day) {
  Civil c = civilFromEpochDays(day - kDayOf19700101);
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04lld", c.day, c.month,
                static_cast<long long>(c.year));
  return text;
}

std::string momentText(int64_t day, int64_t ms) {
  const long long seconds = ms / 1000;
  char time[80];
  std::snprintf(time, sizeof time, " %02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return dateText(day) + time;
}

}  // namespace

std::string formatNumber(double value) {
  if (value == 0)
    return "0";
  char text[40];
  // A whole number below 10^15 is its digits under "%.15g"; everything else
  // goes through the general form with 15 significant digits, which gives
  // "%.15g"'s bytes.
  std::to_chars_result done{};
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
    done = std::to_chars(text, text + sizeof text, static_cast<long long>(value));
  } else {
    done = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
  }
  const std::string_view out(text, static_cast<size_t>(done.ptr - text));
  const size_t e = out.find('e');
  if (e == std::string_view::npos)
    return std::string(out);
  // "1.5e-05" -> "1.5E-5", "1e+20" -> "1E20".
  std::string_view exponent = out.substr(e + 1);
  std::string number(out.substr(0, e));
  number += 'E';
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
    if (exponent[0] == '-')
      number += '-';
    exponent.remove_prefix(1);
  }
  const size_t digits = exponent.find_first_not_of('0');
  number += digits == std::string_view::npos ? std::string_view("0") : exponent.substr(digits);
  return number;
}

bool parseNumber(std::string_view text, double& value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::string_view rest = text.substr(i);
  // Only digits, one "." and an exponent: from_chars alone would also take
  // "inf", "nan" and hexadecimal forms.
  size_t digits = 0;
  size_t j = 0;
  while (j < rest.size() && rest[j] >= '0' && rest[j] <= '9')
    ++j, ++digits;
  if (j < rest.size() && rest[j] == '.') {
    ++j;
    while (j < rest.size() && rest[j] >= '0' && rest[j] <= '9')
      ++j, ++digits;
  }
  if (digits == 0)
    return false;
  if (j < rest.size() && (rest[j] == 'e' || rest[j] == 'E')) {
    size_t k = j + 1;
    if (k < rest.size() && (rest[k] == '+' || rest[k] == '-'))
      ++k;
    size_t expDigits = 0;
    while (k < rest.size() && rest[k] >= '0' && rest[k] <= '9')
      ++k, ++expDigits;
    if (expDigits == 0)
      return false;
    j = k;
  }
  if (j != rest.size())
    return false;
  if (digits == j && digits <= 15) {
    // Plain digits (a day, an hour, a code): exact as a whole number.
    int64_t whole = 0;
    for (char c : rest)
      whole = whole * 10 + (c - '0');
    const auto parsedWhole = static_cast<double>(whole);
    value = negative ? -parsedWhole : parsedWhole;
    return true;
  }
  double parsed = 0;
  auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), parsed);
  if (error != std::errc() || end != rest.data() + rest.size() || !std::isfinite(parsed)) {
    return false;
  }
  value = negative ? -parsed : parsed;
  return true;
}

CellNumber cellNumber(const Field& field, const uint8_t* record) {
  const uint8_t* p = record + field.offset;
  const auto width = static_cast<size_t>(field.info.width);
  CellNumber result;
  auto set = [&](double value) {
    result.kind = CellNumber::Value;
    result.value = value;
  };
  switch (field.encoding) {
    case Encoding::Digits: {
      std::string_view digits = digitsOf(p, width);
      if (digits.empty() || allStars(digits))
        break;
      double value = 0;
      if (parseNumber(digits, value)) {
        set(value);
      } else {
        result.kind = CellNumber::Invalid;
      }
      break;
    }
    case Encoding::Long: {
      uint32_t bits = be32(p);
      if (bits != 0)
        set(static_cast<int32_t>(bits ^ 0x80000000u));
      break;
    }
    case Encoding::Double: {
      uint64_t bits = be64(p);
      if (bits == 0)
        break;
      bits = (bits & kSign64) ? bits & ~kSign64 : ~bits;
      double value = bitsToDouble(bits);
      if (std::isfinite(value)) {
        set(value);
      } else {
        result.kind = CellNumber::Invalid;
      }
      break;
    }
    case Encoding::FoxInteger:
      set(static_cast<int32_t>(le32(p)));
      break;
    case Encoding::FoxDouble: {
      double value = bitsToDouble(le64(p));
      if (std::isfinite(value)) {
        set(value);
      } else {
        result.kind = CellNumber::Invalid;
      }
      break;
    }
    case Encoding::FoxCurrency:
      set(static_cast<double>(static_cast<int64_t>(le64(p))) / 10000.0);
      break;
    case Encoding::Logical: {
      int logical = cellLogical(field, record);
      if (logical >= 0)
        set(logical);
      break;
    }
    case Encoding::Date: {
      int64_t day = 0;
      if (dateOf(p, day)) {
        set(static_cast<double>(day - kDayOf18991230));
      } else if (!digitsOf(p, width).empty() && digitsOf(p, width) != "00000000") {
        result.kind = CellNumber::Invalid;
      }
      break;
    }
    case Encoding::Timestamp:
    case Encoding::FoxDateTime: {
      int64_t day = 0;
      int64_t ms = 0;
      if (momentOf(field, p, day, ms)) {
        set(static_cast<double>(day - kDayOf18991230) + static_cast<double>(ms) / kMsPerDay);
      }
      break;
    }
    case Encoding::Text:
    case Encoding::Skipped:
      break;
  }
  return result;
}

int cellLogical(const Field& field, const uint8_t* record) {
  switch (record[field.offset]) {
    case 'T':
    case 't':
    case 'Y':
    case 'y':
      return 1;
    case 'F':
    case 'f':
    case 'N':
    case 'n':
      return 0;
    default:
      return -1;
  }
}

std::string cellText(const Field& field, const uint8_t* record, CodePage page) {
  const uint8_t* p = record + field.offset;
  const auto width = static_cast<size_t>(field.info.width);
  switch (field.encoding) {
    case Encoding::Text: {
      std::string out;
      appendAnsi(out, p, textLength(p, width), page);
      return out;
    }
    case Encoding::Logical: {
      int logical = cellLogical(field, record);
      return logical < 0 ? std::string() : logical ? "True" : "False";
    }
    case Encoding::Date: {
      int64_t day = 0;
      if (dateOf(p, day))
        return dateText(day);
      std::string_view digits = digitsOf(p, width);
      return digits == "00000000" ? std::string() : std::string(digits);
    }
    case Encoding::Timestamp:
    case Encoding::FoxDateTime: {
      int64_t day = 0;
      int64_t ms = 0;
      return momentOf(field, p, day, ms) ? momentText(day, ms) : std::string();
    }
    case Encoding::Skipped:
      return std::string();
    default: {
      if (field.encoding == Encoding::Digits) {
        // A day, an hour, a count: shown as it stands.
        const std::string_view digits = digitsOf(p, width);
        if (isPlainWhole(digits))
          return std::string(digits);
      }
      CellNumber number = cellNumber(field, record);
      if (number.kind == CellNumber::Value)
        return formatNumber(number.value);
      if (number.kind == CellNumber::Invalid && field.encoding == Encoding::Digits) {
        return std::string(digitsOf(p, width));
      }
      return std::string();
    }
  }
}

std::string_view cellTextView(const Field& field, const uint8_t* record) {
  const uint8_t* p = record + field.offset;
  return std::string_view(reinterpret_cast<const char*>(p),
                          textLength(p, static_cast<size_t>(field.info.width)));
}

bool cellTextEquals(const Field& field, const uint8_t* record, CodePage page,
                    std::string_view value) {
  if (field.encoding == Encoding::Text && page == CodePage::Ansi1252) {
    const uint8_t* p = record + field.offset;
    size_t n = textLength(p, static_cast<size_t>(field.info.width));
    return n == value.size() && std::memcmp(p, value.data(), n) == 0;
  }
  return cellText(field, record, page) == value;
}

bool writable(const Field& field) {
  switch (field.encoding) {
    case Encoding::Text:
    case Encoding::Digits:
    case Encoding::Logical:
    case Encoding::Long:
    case Encoding::Double:
      return true;
    default:
      return false;
  }
}

void writeBlank(const Field& field, uint8_t* record) {
  uint8_t fill = ' ';
  switch (field.encoding) {
    case Encoding::Long:
    case Encoding::Double:
    case Encoding::Timestamp:
    case Encoding::FoxInteger:
    case Encoding::FoxDouble:
    case Encoding::FoxCurrency:
    case Encoding::FoxDateTime:
      fill = 0;
      break;
    default:
      break;
  }
  std::memset(record + field.offset, fill, static_cast<size_t>(field.info.width));
}

void writeText(const Field& field, uint8_t* record, std::string_view ansi, CodePage page) {
  uint8_t* p = record + field.offset;
  const auto width = static_cast<size_t>(field.info.width);
  if (page == CodePage::Utf8) {
    // Cut at a character's start, never inside one.
    const std::string bytes = utf8OfAnsi(ansi);
    size_t n = bytes.size() < width ? bytes.size() : width;
    while (n < bytes.size() && n > 0 && (static_cast<uint8_t>(bytes[n]) & 0xC0) == 0x80)
      --n;
    std::memcpy(p, bytes.data(), n);
    std::memset(p + n, ' ', width - n);
    return;
  }
  size_t n = ansi.size() < width ? ansi.size() : width;
  if (page == CodePage::Ansi1252) {
    std::memcpy(p, ansi.data(), n);  // the system's own code page
  } else {
    for (size_t i = 0; i < n; ++i)
      p[i] = tableByteOf(ansi[i], page);
  }
  std::memset(p + n, ' ', width - n);
}

// "%.*f" of a value that is not a whole number, for up to 19 decimals,
// without the general conversion: the value is m * 2^-k exactly, so value *
// 10^decimals is m * 10^decimals / 2^k, worked out in 128 bits and rounded
// as printf rounds the exact value (to nearest, a tie to the even digit).
// Gives the end of what it wrote at `out`, or nothing when the value is out
// of its reach.
namespace {

#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 Wide;

std::optional<char*> fixedDigits(double value, int decimals, char* out) {
  if (decimals < 0 || decimals > 19)
    return std::nullopt;
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t m = bits & ((uint64_t{1} << 52) - 1);
  if (biased != 0)
    m |= uint64_t{1} << 52;
  // value = m * 2^-k; subnormals and values of 2^53 and more are left alone.
  const int k = 1075 - (biased == 0 ? 1 : biased);
  if (biased == 0 || k <= 0 || k > 120)
    return std::nullopt;
  uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i)
    scale *= 10;
  const Wide product = static_cast<Wide>(m) * scale;
  Wide q = product >> k;
  const Wide rest = product - (q << k);
  const Wide half = static_cast<Wide>(1) << (k - 1);
  if (rest > half || (rest == half && (q & 1) != 0))
    ++q;
  if (q >> 64 != 0)
    return std::nullopt;
  const auto scaled = static_cast<uint64_t>(q);
  if (bits >> 63)
    *out++ = '-';
  out = std::to_chars(out, out + 24, scaled / scale).ptr;
  if (decimals > 0) {
    *out++ = '.';
    uint64_t fraction = scaled % scale;
    for (int i = decimals - 1; i >= 0; --i) {
      out[i] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    out += decimals;
  }
  return out;
}
#else
std::optional<char*> fixedDigits(double, int, char*) {
  return std::nullopt;
}
#endif

}  // namespace

bool writeNumber(const Field& field, uint8_t* record, double value) {
  if (!std::isfinite(value))
    return false;
  uint8_t* p = record + field.offset;
  const auto width = static_cast<size_t>(field.info.width);
  switch (field.encoding) {
    case Encoding::Digits: {
      char text[400];
      // "%.*f"'s bytes: to_chars in fixed form with that many decimals; a
      // whole number (most of what the tables hold) as its integer digits and
      // zero decimals, which are the same bytes.
      std::to_chars_result done{};
      if (value == std::trunc(value) && std::fabs(value) < 9.0e15) {
        done = std::to_chars(text, text + 32, static_cast<long long>(value));
        if (field.info.decimals > 0 && field.info.decimals < 300) {
          *done.ptr++ = '.';
          done.ptr = std::fill_n(done.ptr, field.info.decimals, '0');
        }
      } else if (const std::optional<char*> end = fixedDigits(value, field.info.decimals, text)) {
        done.ptr = *end;
      } else {
        done = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed,
                             field.info.decimals);
      }
      if (done.ec != std::errc())
        return false;
      *done.ptr = '\0';
      int n = static_cast<int>(done.ptr - text);
      if (n <= 0)
        return false;
      const char* digits = text;
      // A value that rounds to zero is written without its sign.
      if (text[0] == '-' && std::strspn(text + 1, "0.") == static_cast<size_t>(n - 1)) {
        ++digits;
        --n;
      }
      if (static_cast<size_t>(n) > width)
        return false;
      std::memset(p, ' ', width - static_cast<size_t>(n));
      std::memcpy(p + width - static_cast<size_t>(n), digits, static_cast<size_t>(n));
      return true;
    }
    case Encoding::Long: {
      double rounded = std::nearbyint(value);
      if (rounded < -2147483648.0 || rounded > 2147483647.0)
        return false;
      uint32_t bits = static_cast<uint32_t>(static_cast<int32_t>(rounded)) ^ 0x80000000u;
      for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(bits >> (24 - 8 * i));
      return true;
    }
    case Encoding::Double: {
      uint64_t bits = doubleToBits(value == 0 ? 0.0 : value);
      bits = (bits & kSign64) ? ~bits : bits | kSign64;
      for (int i = 0; i < 8; ++i)
        p[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
      return true;
    }
    default:
      return false;
  }
}

void writeLogical(const Field& field, uint8_t* record, bool value) {
  record[field.offset] = value ? 'T' : 'F';
}

}  // namespace tts::dbase
