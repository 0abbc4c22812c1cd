// String services of the stand-in: lstrlenA, lstrcpyA, lstrcpynA, wsprintfA, MultiByteToWideChar
// and WideCharToMultiByte for code page 1250 (a fixed table), GetLastError
// and SetLastError, and the conversions between UTF-8 and UTF-16 the rest of the stand-in uses.
#include "standin_internal.h"

#include <bit>
#include <cstdint>
#include <string>

#include <cstdarg>
#include <cstring>

namespace {

constexpr DWORD ErrorInvalidParameter = 87;
constexpr DWORD ErrorInsufficientBuffer = 122;
constexpr int WsprintfLimit = 1024;  // characters, terminating zero included

// One value per thread, so a failure on one thread does not overwrite what another is about to
// read. Successful calls here leave it alone.
thread_local DWORD lastError = 0;

// UTF-16 of the Windows-1250 bytes 0x80 to 0xFF (below them, ASCII). The five bytes the code page
// leaves undefined keep their value, as Windows maps them. A fixed table, so that the texts
// convert the same whatever the machine's locales and converters.
constexpr WCHAR Cp1250Upper[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// The full 256-entry map, filled at compile time, so that a byte can index it directly without a
// test for ASCII.
struct Cp1250Table {
    WCHAR units[256];
    constexpr Cp1250Table() : units{} {
        for (int b = 0; b < 0x80; ++b) units[b] = WCHAR(b);
        for (int b = 0x80; b < 256; ++b) units[b] = Cp1250Upper[b - 0x80];
    }
};

const Cp1250Table& cp1250() {
    static constexpr Cp1250Table table;
    return table;
}

// The Windows-1250 byte of a UTF-16 unit, or -1 when the code page has no such character.
int cp1250ByteOf(WCHAR unit) {
    // ASCII units are their own bytes; the rest are searched in the upper half of the table, so
    // 0x20AC gives 0x80.
    if (unit < 0x80) return int(unit);
    const Cp1250Table& table = cp1250();
    for (int b = 0x80; b < 256; ++b)
        if (table.units[b] == unit) return b;
    return -1;
}

// Output of wsprintfA, cut at the limit.
struct Writer {
    // The caller's buffer, not owned; it must hold the whole output and its zero, at most
    // WsprintfLimit bytes.
    char* out;
    int length = 0;
    void put(char c) {
        // Characters past the limit are dropped without an error. The last place stays free for
        // the zero that wsprintfA adds.
        if (length < WsprintfLimit - 1) out[length++] = c;
    }
    void pad(int count, char c) {
        for (int i = 0; i < count; ++i) put(c);
    }
};

// The flags, width and precision of one % conversion. A precision of -1 means none was given,
// which differs from an explicit 0.
struct Conversion {
    bool left = false, zero = false, alternate = false;
    int width = 0;
    int precision = -1;
};

// Lays out one field as padding, prefix, zeros and digits. For example, %8.4x of 0x1f has 2
// digits, 2 zeros and 4 spaces: "    001f".
void putField(Writer& w, const Conversion& conversion, const char* prefix, const char* digits, int digitCount) {
    int prefixLength = int(std::strlen(prefix));
    int zeros = conversion.precision > digitCount ? conversion.precision - digitCount : 0;
    int body = prefixLength + zeros + digitCount;
    int padding = conversion.width > body ? conversion.width - body : 0;
    // The 0 flag counts only without '-' and without a precision. The padding then moves behind
    // the prefix: %05d of -42 has a body of 3 and a padding of 2, giving "-0042".
    if (conversion.zero && !conversion.left && conversion.precision < 0) {
        zeros += padding;
        padding = 0;
    }
    if (!conversion.left) w.pad(padding, ' ');
    for (int i = 0; i < prefixLength; ++i) w.put(prefix[i]);
    w.pad(zeros, '0');
    for (int i = 0; i < digitCount; ++i) w.put(digits[i]);
    if (conversion.left) w.pad(padding, ' ');
}

// Takes the magnitude and the sign apart, so that signed and unsigned values share one path.
void putNumber(Writer& w, const Conversion& conversion, unsigned long long value, bool negative, unsigned base,
               bool upper, bool hexPrefix) {
    char digits[32];
    int count = 0;
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // Digits come out lowest first and are reversed below. The loop runs at least once, so that 0
    // gives "0"; 32 places suffice, as 64 bits need at most 20 decimal digits.
    do {
        digits[count++] = set[value % base];
        value /= base;
    } while (value);
    // An explicit precision of 0 prints the value 0 as no digits at all, as in C's printf.
    if (conversion.precision == 0 && count == 1 && digits[0] == '0') count = 0;
    char reversed[32];
    for (int i = 0; i < count; ++i) reversed[i] = digits[count - 1 - i];
    const char* prefix = negative ? "-" : hexPrefix ? (upper ? "0X" : "0x") : "";
    putField(w, conversion, prefix, reversed, count);
}

}  // namespace

namespace standin {
namespace {

// Appends one code point in one to four bytes: 0x20AC becomes E2 82 AC. It does not check for
// surrogates or values above 0x10FFFF; the callers keep those out.
void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out.push_back(char(code));
    } else if (code < 0x800) {
        out.push_back(char(0xC0 | code >> 6));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(char(0xE0 | code >> 12));
        out.push_back(char(0x80 | (code >> 6 & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else {
        out.push_back(char(0xF0 | code >> 18));
        out.push_back(char(0x80 | (code >> 12 & 0x3F)));
        out.push_back(char(0x80 | (code >> 6 & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    }
}

}  // namespace

// Encoded here rather than through iconv, whose set-up per call cost more than a file's status
// call for every file name; a unit of half a pair with no other half becomes '?', as iconv gave.
std::string utf8FromUtf16(const WCHAR* text) {
    if (text == nullptr) return {};
    std::string out;
    for (size_t i = 0; text[i] != 0; ++i) {
        const uint32_t unit = text[i];
        // Looking one unit ahead stays inside the text, since at the last unit it reads the
        // terminating zero, which is no low half.
        if (unit >= 0xD800 && unit < 0xDC00 && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            // Each half carries 10 bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step below passes over the second half.
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            out.push_back('?');  // half of a pair alone
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

// Decodes by length, so zero bytes inside the text are kept. Malformed input never fails the call:
// each rejected byte gives one U+FFFD.
std::u16string utf16FromUtf8(const std::string& text) {
    std::u16string out;
    constexpr char16_t Replacement = 0xFFFD;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The number of continuation bytes by the lead's top bits; -1 for a byte that cannot start
        // a sequence.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        // Also catches a sequence cut off by the end of the text, before the loop below would read
        // beyond it. Just one byte is skipped, so decoding resumes at the very next one.
        if (extra < 0 || i + size_t(extra) >= text.size()) {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for one, two or three further
        // bytes.
        uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + size_t(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3F);
        }
        const uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        // Refuses bad continuation bytes, codes written longer than needed (C0 80 for 0), values
        // beyond Unicode and encoded surrogates (ED A0 80).
        if (!valid || code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(char16_t(0xD800 + (code >> 10)));
            out.push_back(char16_t(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(char16_t(code));
        }
        i += size_t(extra) + 1;
    }
    return out;
}

// Plain ASCII is the same in both encodings and is returned as it stands; otherwise each byte goes
// through the table, so 0x80 becomes E2 82 AC.
std::string utf8FromCp1250(const char* text) {
    if (text == nullptr) return {};
    std::string bytes(text);
    bool ascii = true;
    for (unsigned char c : bytes) ascii = ascii && c < 0x80;
    if (ascii) return bytes;
    std::string out;
    // The bytes the code page leaves undefined show as question marks.
    for (unsigned char c : bytes) {
        // This differs from MultiByteToWideChar, which passes these five bytes on with their own
        // value.
        if (c == 0x81 || c == 0x83 || c == 0x88 || c == 0x90 || c == 0x98)
            out.push_back('?');
        else
            appendUtf8(out, cp1250().units[c]);
    }
    return out;
}

void setLastError(DWORD error) { lastError = error; }

}  // namespace standin

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }

int lstrlenA(LPCSTR text) { return text ? int(std::strlen(text)) : 0; }

// The destination needs room for the text and its zero; no size is checked. memmove allows the two
// to overlap.
LPSTR lstrcpyA(LPSTR dest, LPCSTR source) {
    if (!dest || !source) return nullptr;
    std::memmove(dest, source, std::strlen(source) + 1);
    return dest;
}

// The limit counts the terminating zero: with max 4, "abcdef" becomes "abc". With max 0 or less
// nothing is written, not even the zero.
LPSTR lstrcpynA(LPSTR dest, LPCSTR source, int max) {
    if (!dest || !source) return nullptr;
    if (max <= 0) return dest;
    int i = 0;
    for (; i < max - 1 && source[i]; ++i) dest[i] = source[i];
    dest[i] = '\0';
    return dest;
}

// Returns the length without the terminating zero. The arguments must match the format in type and
// order, as each conversion takes its own from the list.
int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
    if (!buffer || !format) return 0;
    Writer w{buffer};
    va_list args;
    va_start(args, format);
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            w.put(*p);
            continue;
        }
        ++p;
        Conversion conversion;
        for (;; ++p) {
            if (*p == '-')
                conversion.left = true;
            else if (*p == '0')
                conversion.zero = true;
            else if (*p == '#')
                conversion.alternate = true;
            else
                break;
        }
        while (*p >= '0' && *p <= '9') conversion.width = conversion.width * 10 + (*p++ - '0');
        if (*p == '.') {
            conversion.precision = 0;
            for (++p; *p >= '0' && *p <= '9'; ++p) conversion.precision = conversion.precision * 10 + (*p - '0');
        }
        bool wide64 = false;
        // l and h are skipped without effect: only I64 makes the integer conversions read 64 bits.
        if (*p == 'l' || *p == 'h') {
            ++p;
        } else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
            wide64 = true;
            p += 3;
        }
        switch (*p) {
        case 'd':
        case 'i': {
            long long value = wide64 ? va_arg(args, long long) : va_arg(args, int);
            // Negated as unsigned, because the lowest 64-bit value has no positive counterpart and
            // negating it as signed would overflow.
            unsigned long long magnitude = value < 0 ? 0ULL - (unsigned long long)value : (unsigned long long)value;
            putNumber(w, conversion, magnitude, value < 0, 10, false, false);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            unsigned long long value = wide64 ? va_arg(args, unsigned long long) : va_arg(args, unsigned);
            unsigned base = *p == 'u' ? 10 : 16;
            // With '#', 255 gives "0xff"; 0 gets no prefix.
            putNumber(w, conversion, value, false, base, *p == 'X', conversion.alternate && base == 16 && value != 0);
            break;
        }
        case 'c': {
            char c = char(va_arg(args, int));
            putField(w, conversion, "", &c, 1);
            break;
        }
        case 's': {
            const char* text = va_arg(args, const char*);
            if (!text) text = "(null)";
            int length = int(std::strlen(text));
            // The precision cuts the text, but its length is measured first, so the text needs its
            // zero even then.
            if (conversion.precision >= 0 && conversion.precision < length) length = conversion.precision;
            Conversion field = conversion;
            // The precision has done its work; left in place, putField would take it for a digit
            // count and fill "abc" under %.5s with two zeros.
            field.precision = -1;
            field.zero = false;
            putField(w, field, "", text, length);
            break;
        }
        case 'p': {
            Conversion field = conversion;
            // Two hex digits per byte of a pointer, with leading zeros, in capitals and without a
            // prefix.
            field.precision = int(2 * sizeof(void*));
            putNumber(w, field, reinterpret_cast<uintptr_t>(va_arg(args, void*)), false, 16, true, false);
            break;
        }
        case '\0':
            // The format ended after a '%'. Stepping back lets the loop's own step land on the
            // zero and stop, instead of running past it.
            --p;
            break;
        default:
            w.put(*p);  // "%%" and unknown conversions give the character itself
        }
    }
    va_end(args);
    buffer[w.length] = '\0';
    return w.length;
}

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int length, LPWSTR out, int outChars) {
    if ((codePage != 1250 && codePage != CP_ACP) || !text || length == 0 || outChars < 0 || (outChars > 0 && !out)) {
        lastError = ErrorInvalidParameter;
        return 0;
    }
    // A negative length means zero-terminated text, and the zero is converted and counted too:
    // "abc" with -1 gives 4.
    size_t count = length < 0 ? std::strlen(text) + 1 : size_t(length);
    if (count > 0x7FFFFFFF) {
        lastError = ErrorInvalidParameter;
        return 0;
    }
    // No output size is a question for the size needed. Each byte becomes exactly one unit, so the
    // count is the answer.
    if (outChars == 0) return int(count);
    if (count > size_t(outChars)) {
        lastError = ErrorInsufficientBuffer;
        return 0;
    }
    const Cp1250Table& table = cp1250();
    for (size_t i = 0; i < count; ++i) out[i] = table.units[static_cast<unsigned char>(text[i])];
    return int(count);
}

// Converts into a temporary string first, so a size query and a real call count alike, and a
// buffer that is too short is left untouched.
int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR text, int length, LPSTR out, int outBytes, LPCSTR defaultChar,
                        BOOL* usedDefault) {
    if ((codePage != 1250 && codePage != CP_ACP) || !text || length == 0 || outBytes < 0 || (outBytes > 0 && !out)) {
        lastError = ErrorInvalidParameter;
        return 0;
    }
    size_t count = 0;
    if (length < 0) {
        while (text[count] != 0) ++count;
        ++count;
    } else {
        count = size_t(length);
    }
    const char fallback = defaultChar != nullptr ? defaultChar[0] : '?';
    BOOL defaulted = FALSE;
    std::string bytes;
    for (size_t i = 0; i < count; ++i) {
        // Unit by unit: each half of a surrogate pair becomes a default character of its own.
        const int byte = cp1250ByteOf(text[i]);
        // Recorded apart from the byte itself, since the fallback may also be a character that
        // occurs in the text.
        if (byte < 0) defaulted = TRUE;
        bytes.push_back(byte < 0 ? fallback : char(byte));
    }
    if (bytes.size() > 0x7FFFFFFF) {
        lastError = ErrorInvalidParameter;
        return 0;
    }
    if (outBytes > 0) {
        if (bytes.size() > size_t(outBytes)) {
            lastError = ErrorInsufficientBuffer;
            return 0;
        }
        std::memcpy(out, bytes.data(), bytes.size());
    }
    // Set on success only, size queries included; the failing returns above leave the caller's
    // flag as it was.
    if (usedDefault != nullptr) *usedDefault = defaulted;
    return int(bytes.size());
}
