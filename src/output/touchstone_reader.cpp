// Reading one-port Touchstone files.
//
//   LineSource ............ bounded lines of the file, counted
//   parseNumber ........... the number syntax of the format (no NaN, no infinity)
//   applyOptionLine ....... unit, parameter, data format, R
//   applyKeyword .......... the version 2.0 keywords of a one-port file
//   addDataLine ........... a frequency and its pair as one point of S
//   applyPortImpedance .... a data line's own port impedance: S referenced to R
//   readTouchstoneFile .... open and size the file, every line, the final checks
//
// Every fault stops the reading at once with the line it was found on; the
// caller gets either a whole measurement or none.

#include "output/touchstone_reader.h"

#include "network/renormalisation.h"
#include "platform/regular_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string_view>
#include <system_error>

namespace velmora {

namespace {

// --- lines ----------------------------------------------------------------------

enum class LineResult { line, end, tooLong, tooLarge, unreadable };

// The file's lines one at a time, without their line ends (LF or CR LF). A
// line longer than the bound or a file longer than its bound stops the
// reading, also when the file grows while it is read: it costs no more than a
// file of the largest size.
class LineSource {
  public:
    explicit LineSource(std::FILE* file) : file_(file) {
        line_.reserve(touchstoneMaxLineBytes + 1);
    }
    LineResult next();
    std::string_view line() const { return line_; }
    // The line just read, or the one being read when the reading stopped.
    long number() const { return number_; }

  private:
    LineResult refill();
    LineResult endLine();
    std::FILE* file_;
    std::array<char, 1 << 16> block_{};
    size_t used_ = 0;
    size_t pos_ = 0;
    uint64_t bytes_ = 0;
    long number_ = 0;
    std::string line_;
};

LineResult LineSource::refill() {
    if (bytes_ > touchstoneMaxFileBytes) return LineResult::tooLarge;
    const uint64_t allowed = touchstoneMaxFileBytes + 1 - bytes_;
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(block_.size(), allowed));
    used_ = std::fread(block_.data(), 1, wanted, file_);
    pos_ = 0;
    bytes_ += used_;
    if (bytes_ > touchstoneMaxFileBytes) return LineResult::tooLarge;
    if (used_ > 0) return LineResult::line;
    return std::ferror(file_) != 0 ? LineResult::unreadable : LineResult::end;
}

LineResult LineSource::endLine() {
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    return line_.size() > touchstoneMaxLineBytes ? LineResult::tooLong : LineResult::line;
}

LineResult LineSource::next() {
    line_.clear();
    bool started = false;
    for (;;) {
        if (pos_ == used_) {
            const LineResult got = refill();
            if (got == LineResult::end && started) {
                ++number_; // a last line without its line end
                return endLine();
            }
            if (got != LineResult::line) {
                if (got != LineResult::end) ++number_;
                return got;
            }
        }
        started = true;
        const char* from = block_.data() + pos_;
        const auto* newline = static_cast<const char*>(std::memchr(from, '\n', used_ - pos_));
        const size_t take = newline != nullptr ? static_cast<size_t>(newline - from) : used_ - pos_;
        // One byte more than the bound leaves room for the CR of a CR LF.
        if (line_.size() + take > touchstoneMaxLineBytes + 1) {
            ++number_;
            return LineResult::tooLong;
        }
        line_.append(from, take);
        pos_ += take;
        if (newline != nullptr) {
            ++pos_;
            ++number_;
            return endLine();
        }
    }
}

// --- text -----------------------------------------------------------------------

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
    return t;
}

// The line without its comment and the blanks around what is left.
std::string_view contentOf(std::string_view line) {
    const size_t bang = line.find('!');
    return trimmed(bang == std::string_view::npos ? line : line.substr(0, bang));
}

// The next blank-separated item of rest, taken off its front; empty at the end.
std::string_view nextItem(std::string_view& rest) {
    rest = trimmed(rest);
    size_t n = 0;
    while (n < rest.size() && !isBlank(rest[n])) ++n;
    const std::string_view item = rest.substr(0, n);
    rest.remove_prefix(n);
    return item;
}

size_t itemCount(std::string_view rest) {
    size_t n = 0;
    while (!nextItem(rest).empty()) ++n;
    return n;
}

std::string lowerCase(std::string_view t) {
    std::string s(t);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Text of the file as it may stand in a message: short, and printable
// whatever the file held.
std::string printable(std::string_view t) {
    constexpr size_t longest = 24;
    std::string s;
    for (const char c : t.substr(0, longest)) s += c >= ' ' && c <= '~' ? c : '?';
    if (t.size() > longest) s += "...";
    return s;
}

std::string quoted(std::string_view t) {
    return "'" + printable(t) + "'";
}

// --- numbers --------------------------------------------------------------------

size_t digitsAt(std::string_view t, size_t i) {
    size_t n = 0;
    while (i + n < t.size() && t[i + n] >= '0' && t[i + n] <= '9') ++n;
    return n;
}

// Sign, digits with at most one decimal point (a digit on at least one side),
// then optionally E, sign and digits. Anything else, NaN and infinity
// included, is no number of a Touchstone file.
bool isNumberText(std::string_view t) {
    size_t i = t.empty() || (t[0] != '+' && t[0] != '-') ? 0 : 1;
    const size_t whole = digitsAt(t, i);
    i += whole;
    size_t fraction = 0;
    if (i < t.size() && t[i] == '.') {
        fraction = digitsAt(t, i + 1);
        i += 1 + fraction;
    }
    if (whole + fraction == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        const size_t exponent = digitsAt(t, i);
        if (exponent == 0) return false;
        i += exponent;
    }
    return i == t.size();
}

// A finite double from a number text; false for any other text and for a
// number beyond the range of doubles.
bool parseNumber(std::string_view t, double& v) {
    if (!isNumberText(t)) return false;
    if (t.front() == '+') t.remove_prefix(1);
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc{} && end == t.data() + t.size() && std::isfinite(v);
}

bool parseWholeNumber(std::string_view t, long& n) {
    double v = 0;
    if (!parseNumber(t, v) || v != std::floor(v) || std::fabs(v) > 1e15) return false;
    n = static_cast<long>(v);
    return true;
}

// --- the reading ----------------------------------------------------------------

enum class DataFormat { magnitudeAngle, decibelAngle, realImaginary };
enum class FrequencyUnit { hertz, kilohertz, megahertz, gigahertz };

// Where the reading of one file stands.
struct Parse {
    TouchstoneReading& reading;
    long line = 0;
    int version = 0; // 1 or 2 from the first line that is not a comment
    bool optionLineSeen = false;
    FrequencyUnit unit = FrequencyUnit::gigahertz;
    DataFormat format = DataFormat::magnitudeAngle;
    double optionReference = 50;   // R of the option line
    bool keywordReference = false; // [Reference] given: it overrides R
    double keywordReferenceOhm = 0;
    long referenceLine = 0;   // a [Reference] whose value is still to come
    long informationLine = 0; // inside [Begin Information] from this line
    long portCount = 0;
    long announcedFrequencies = -1;
    bool inNetworkData = false;
    bool ended = false;
    // Port impedance comments (version 1.1): each gives the impedance the
    // data line before it is referenced to; a file has them for every data
    // line or for none.
    long portImpedances = 0;           // port impedance comments read
    bool lastHasPortImpedance = false; // the latest data line has its own
    long firstDataLine = 0;
    long lastDataLine = 0;
};

bool fail(Parse& p, const std::string& text) {
    p.reading.errorLine = p.line;
    p.reading.errorText = text;
    return false;
}

bool readReference(Parse& p, std::string_view values) {
    p.referenceLine = 0;
    if (itemCount(values) > 1) return fail(p, "more than one reference: not a one-port file");
    const std::string_view item = nextItem(values);
    double r = 0;
    if (!parseNumber(item, r) || r <= 0)
        return fail(p, "reference " + quoted(item) + " is not a positive number");
    p.keywordReference = true;
    p.keywordReferenceOhm = r;
    return true;
}

bool setUnit(Parse& p, const std::string& item) {
    if (item == "hz")
        p.unit = FrequencyUnit::hertz;
    else if (item == "khz")
        p.unit = FrequencyUnit::kilohertz;
    else if (item == "mhz")
        p.unit = FrequencyUnit::megahertz;
    else if (item == "ghz")
        p.unit = FrequencyUnit::gigahertz;
    else
        return false;
    return true;
}

bool setFormat(Parse& p, const std::string& item) {
    if (item == "ma")
        p.format = DataFormat::magnitudeAngle;
    else if (item == "db")
        p.format = DataFormat::decibelAngle;
    else if (item == "ri")
        p.format = DataFormat::realImaginary;
    else
        return false;
    return true;
}

bool setOptionReference(Parse& p, std::string_view value) {
    double r = 0;
    if (!parseNumber(value, r) || r <= 0)
        return fail(p, "reference " + quoted(value) + " is not a positive number");
    p.optionReference = r;
    return true;
}

bool applyOptionItem(Parse& p, std::string_view written, std::string_view& rest) {
    const std::string item = lowerCase(written);
    if (setUnit(p, item) || setFormat(p, item) || item == "s") return true;
    if (item == "y" || item == "z" || item == "h" || item == "g")
        return fail(p, "only S parameters can be read, not " + quoted(written));
    if (item == "r") return setOptionReference(p, nextItem(rest));
    return fail(p, "unknown option " + quoted(written));
}

// The first option line sets the unit, the parameter, the format and R, each
// item optional and in any order; later option lines change nothing.
bool applyOptionLine(Parse& p, std::string_view content) {
    if (p.optionLineSeen) return true;
    p.optionLineSeen = true;
    std::string_view rest = content.substr(1);
    for (std::string_view item = nextItem(rest); !item.empty(); item = nextItem(rest))
        if (!applyOptionItem(p, item, rest)) return false;
    return true;
}

bool applyVersion(Parse& p, std::string_view value) {
    double v = 0;
    if (p.version != 0) return fail(p, "[Version] must be the first line");
    if (!parseNumber(value, v) || v != 2)
        return fail(p, "version " + quoted(value) + " cannot be read (only 1.1 and 2.0)");
    p.version = 2;
    return true;
}

bool applyPortCount(Parse& p, std::string_view value) {
    long n = 0;
    if (!parseWholeNumber(value, n))
        return fail(p, "port count " + quoted(value) + " is not a whole number");
    if (n != 1) return fail(p, std::to_string(n) + " ports: only one-port files can be read");
    p.portCount = n;
    return true;
}

bool applyFrequencyCount(Parse& p, std::string_view value) {
    long n = 0;
    if (!parseWholeNumber(value, n) || n < 1)
        return fail(p, "frequency count " + quoted(value) + " is not a positive whole number");
    if (n > touchstoneMaxDataLines)
        return fail(p, "more than " + std::to_string(touchstoneMaxDataLines) + " frequencies");
    p.announcedFrequencies = n;
    return true;
}

bool startNetworkData(Parse& p) {
    if (!p.optionLineSeen) return fail(p, "[Network Data] before the option line");
    if (p.portCount == 0) return fail(p, "[Network Data] before [Number of Ports]");
    p.inNetworkData = true;
    return true;
}

bool isMultiPortKeyword(const std::string& name) {
    return name == "two-port data order" || name == "mixed-mode order" ||
           name == "number of noise frequencies" || name == "noise data";
}

// A line "[Name] value": the version 2.0 keywords of a one-port file.
bool applyKeyword(Parse& p, std::string_view content) {
    const size_t close = content.find(']');
    if (close == std::string_view::npos) return fail(p, "keyword without its ']'");
    const std::string_view written = trimmed(content.substr(1, close - 1));
    const std::string name = lowerCase(written);
    const std::string shown = "[" + printable(written) + "]";
    const std::string_view value = trimmed(content.substr(close + 1));
    if (name == "version") return applyVersion(p, value);
    if (p.version != 2) return fail(p, shown + " in a file without [Version] 2.0");
    if (name == "number of ports") return applyPortCount(p, value);
    if (name == "number of frequencies") return applyFrequencyCount(p, value);
    if (name == "reference") {
        if (value.empty()) p.referenceLine = p.line; // the value is on the next line
        return value.empty() || readReference(p, value);
    }
    if (name == "matrix format") return true; // one port has one matrix form
    if (name == "begin information") {
        p.informationLine = p.line;
        return true;
    }
    if (name == "network data") return startNetworkData(p);
    if (name == "end") {
        p.ended = true;
        return true;
    }
    if (isMultiPortKeyword(name)) return fail(p, shown + " belongs to a multi-port file");
    return fail(p, "unknown keyword " + shown);
}

double toMegahertz(double f, FrequencyUnit unit) {
    switch (unit) {
    case FrequencyUnit::hertz:
        return f / 1e6;
    case FrequencyUnit::kilohertz:
        return f / 1e3;
    case FrequencyUnit::megahertz:
        return f;
    case FrequencyUnit::gigahertz:
        return f * 1e3;
    }
    return f;
}

// S from a data pair in the file's format; angles are in degrees.
Complex sFromPair(double a, double b, DataFormat format) {
    if (format == DataFormat::realImaginary) return {a, b};
    const double magnitude = format == DataFormat::decibelAngle ? std::pow(10.0, a / 20) : a;
    const double angle = b * (std::numbers::pi / 180);
    return {magnitude * std::cos(angle), magnitude * std::sin(angle)};
}

// |S| within the bound, so neither a number the arithmetic cannot carry nor
// one whose square it cannot.
bool inRange(Complex s) {
    return std::hypot(s.re, s.im) <= touchstoneMaxMagnitude;
}

bool checkDataLinePlace(Parse& p) {
    if (p.version == 2 && !p.inNetworkData) return fail(p, "data before [Network Data]");
    if (!p.optionLineSeen) return fail(p, "data before the option line");
    const auto count = static_cast<long>(p.reading.load.points.size());
    if (count >= touchstoneMaxDataLines)
        return fail(p, "more than " + std::to_string(touchstoneMaxDataLines) + " data lines");
    if (p.announcedFrequencies >= 0 && count >= p.announcedFrequencies)
        return fail(p, "more data lines than [Number of Frequencies] " +
                           std::to_string(p.announcedFrequencies));
    return true;
}

bool missingPortImpedance(Parse& p, long dataLine) {
    p.line = dataLine;
    return fail(p, "data line without a port impedance (the others have one)");
}

// A frequency and the pair of the data format.
bool addDataLine(Parse& p, std::string_view content) {
    // The data line before, earlier in the file, is checked first.
    if (p.portImpedances > 0 && !p.lastHasPortImpedance)
        return missingPortImpedance(p, p.lastDataLine);
    if (!checkDataLinePlace(p)) return false;
    const size_t n = itemCount(content);
    if (n != 3)
        return fail(p, std::to_string(n) +
                           " values: a one-port data line holds a frequency and two values");
    std::array<double, 3> v{};
    std::string_view frequencyText;
    for (double& x : v) {
        const std::string_view item = nextItem(content);
        if (!parseNumber(item, x)) return fail(p, quoted(item) + " is not a number");
        if (frequencyText.empty()) frequencyText = item;
    }
    MeasuredPoint point{toMegahertz(v[0], p.unit), sFromPair(v[1], v[2], p.format)};
    if (!inRange(point.s)) return fail(p, "value out of range");
    if (point.fMHz < 0) return fail(p, "frequency " + quoted(frequencyText) + " is negative");
    auto& points = p.reading.load.points;
    if (!points.empty() && !(point.fMHz > points.back().fMHz))
        return fail(p, "frequency not above the one before");
    points.push_back(point);
    if (p.firstDataLine == 0) p.firstDataLine = p.line;
    p.lastDataLine = p.line;
    p.lastHasPortImpedance = false;
    return true;
}

// --- port impedances ------------------------------------------------------------

// Field solvers write a comment "! Port Impedance re im" after each data line
// (often beside a "! Gamma" comment, which is of no use here): the data line
// is referenced to that impedance, not to R. The words may stand in any case,
// with or without blanks before the first value ("! Port Impedance50 0"), and
// a further '!' among the values counts as a blank. A comment whose words go
// on with text ("! Port impedance: 50 ohm") is an ordinary comment. True for
// such a comment, with the text after the words in `values`.
bool isPortImpedanceComment(std::string_view line, std::string& values) {
    std::string_view t = trimmed(line);
    if (t.empty() || t.front() != '!') return false;
    t = trimmed(t.substr(1));
    constexpr std::string_view port = "port";
    constexpr std::string_view impedance = "impedance";
    if (lowerCase(t.substr(0, port.size())) != port) return false;
    t.remove_prefix(port.size());
    if (t.empty() || !isBlank(t.front())) return false;
    t = trimmed(t);
    if (lowerCase(t.substr(0, impedance.size())) != impedance) return false;
    t.remove_prefix(impedance.size());
    values.assign(t);
    std::replace(values.begin(), values.end(), '!', ' ');
    std::string_view rest = values;
    std::string_view first = nextItem(rest);
    if (first.empty()) return true; // the words without their values
    if (first.front() == '+' || first.front() == '-') first.remove_prefix(1);
    const bool digits =
        !first.empty() && ((first.front() >= '0' && first.front() <= '9') || first.front() == '.');
    const std::string start = lowerCase(first.substr(0, 3));
    return digits || start == "nan" || start == "inf";
}

enum class PortValue { number, notFinite, notNumber };

// A port impedance's part: a number of the format, or a text that names or
// overflows to no finite number (nan, inf, 1e999), or something else.
PortValue portValue(std::string_view t, double& v) {
    if (parseNumber(t, v)) return PortValue::number;
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double w = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), w);
    const bool whole = !t.empty() && end == t.data() + t.size();
    if (whole && (ec == std::errc::result_out_of_range || (ec == std::errc{} && !std::isfinite(w))))
        return PortValue::notFinite;
    return PortValue::notNumber;
}

// The port impedance of the values, which must be a positive resistance: a
// reference with a reactance or without a positive real part is none this
// program can use.
bool readPortImpedance(Parse& p, std::string_view values, double& ohm) {
    const size_t n = itemCount(values);
    if (n != 2)
        return fail(p, std::to_string(n) +
                           " values: a port impedance holds a real and an imaginary part");
    std::array<double, 2> v{};
    std::array<std::string_view, 2> written{};
    for (size_t i = 0; i < 2; ++i) {
        written[i] = nextItem(values);
        switch (portValue(written[i], v[i])) {
        case PortValue::number:
            break;
        case PortValue::notFinite:
            return fail(p, "port impedance " + quoted(written[i]) + " is not finite");
        case PortValue::notNumber:
            return fail(p, "port impedance " + quoted(written[i]) + " is not a number");
        }
    }
    if (v[1] != 0)
        return fail(p, "port impedance with the imaginary part " + quoted(written[1]) +
                           ": only a resistance can be a reference");
    if (!(v[0] > 0))
        return fail(p, "port impedance " + quoted(written[0]) + " is not a positive number");
    ohm = v[0];
    return true;
}

// The port impedance of the data line just read: its S is referenced to R from
// here on, and the rest of the program never sees the port impedance.
bool applyPortImpedance(Parse& p, std::string_view values) {
    auto& points = p.reading.load.points;
    if (points.empty()) return fail(p, "port impedance before the first data line");
    if (p.lastHasPortImpedance) return fail(p, "a second port impedance for one data line");
    if (p.portImpedances == 0 && points.size() > 1) return missingPortImpedance(p, p.firstDataLine);
    double ohm = 0;
    if (!readPortImpedance(p, values, ohm)) return false;
    Complex& s = points.back().s;
    s = renormalisedGamma(s, ohm, p.optionReference);
    if (!inRange(s)) return fail(p, "value out of range");
    ++p.portImpedances;
    p.lastHasPortImpedance = true;
    return true;
}

// One line of the file, comment and blanks already taken off.
bool readContent(Parse& p, std::string_view content) {
    if (p.informationLine != 0) {
        // Free text up to [End Information], whatever it looks like.
        if (lowerCase(content).starts_with("[end information]")) p.informationLine = 0;
        return true;
    }
    if (content.empty()) return true;
    if (p.referenceLine != 0) {
        if (content.front() == '[') return fail(p, "[Reference] without a value");
        return readReference(p, content);
    }
    const bool firstLine = p.version == 0;
    if (firstLine) p.version = 1; // a [Version] keyword makes it 2
    if (content.front() == '[') {
        if (firstLine) p.version = 0;
        return applyKeyword(p, content);
    }
    if (content.front() == '#') return applyOptionLine(p, content);
    return addDataLine(p, content);
}

// What the whole file must have: data, and as many lines of it as announced.
bool checkAtEnd(Parse& p) {
    if (p.informationLine != 0) {
        p.line = p.informationLine;
        return fail(p, "[Begin Information] without [End Information]");
    }
    if (p.referenceLine != 0) {
        p.line = p.referenceLine;
        return fail(p, "[Reference] without a value");
    }
    const auto count = static_cast<long>(p.reading.load.points.size());
    if (count == 0) return fail(p, "no data");
    if (p.portImpedances > 0 && !p.lastHasPortImpedance)
        return missingPortImpedance(p, p.lastDataLine);
    if (p.announcedFrequencies >= 0 && count != p.announcedFrequencies)
        return fail(p, std::to_string(count) + " data lines, [Number of Frequencies] " +
                           std::to_string(p.announcedFrequencies));
    p.reading.load.referenceOhm = p.keywordReference ? p.keywordReferenceOhm : p.optionReference;
    return true;
}

bool lineFault(Parse& p, LineResult got) {
    switch (got) {
    case LineResult::tooLong:
        return fail(p, "line longer than " + std::to_string(touchstoneMaxLineBytes) + " bytes");
    case LineResult::tooLarge:
        return fail(p, "file larger than 64 MiB");
    case LineResult::unreadable:
        return fail(p, "the file cannot be read");
    default:
        return true;
    }
}

// Port impedance comments belong to version 1 files; a version 2.0 file
// states its reference in R or [Reference], and such a line there stays the
// comment it always was.
bool readLine(Parse& p, std::string_view line, std::string& values) {
    if (p.version != 2 && isPortImpedanceComment(line, values))
        return applyPortImpedance(p, values);
    return readContent(p, contentOf(line));
}

bool readLines(Parse& p, std::FILE* file) {
    LineSource source(file);
    std::string values; // of a port impedance comment
    for (;;) {
        const LineResult got = source.next();
        p.line = std::max(source.number(), 1L);
        if (got == LineResult::end) return checkAtEnd(p);
        if (got != LineResult::line) return lineFault(p, got);
        if (!readLine(p, source.line(), values)) return false;
        if (p.ended) return checkAtEnd(p); // nothing after [End] is read
    }
}

// A file's size tells at once whether it can be a measurement; the points
// are reserved for the most data lines it can hold (a data line is at least
// "f a b" and its line end).
bool checkFileSize(Parse& p, std::FILE* file) {
    struct stat info {};
    if (fstat(fileno(file), &info) != 0) return fail(p, "the file cannot be read");
    const auto size = static_cast<uint64_t>(info.st_size);
    if (size > touchstoneMaxFileBytes) return fail(p, "file larger than 64 MiB");
    constexpr uint64_t shortestDataLine = 6;
    p.reading.load.points.reserve(static_cast<size_t>(
        std::min<uint64_t>(size / shortestDataLine + 1, touchstoneMaxDataLines)));
    return true;
}

} // namespace

TouchstoneReading readTouchstoneFile(const std::string& name) {
    TouchstoneReading reading;
    Parse p{reading};
    // Only a regular file can be a measurement: a named pipe would make the
    // open wait for a writer, and a device or a folder holds no Touchstone
    // text. They get the answer of a file that is not there.
    std::FILE* file = openRegularFile(name);
    if (file == nullptr) {
        fail(p, "the file cannot be opened");
        return reading;
    }
    reading.ok = checkFileSize(p, file) && readLines(p, file);
    std::fclose(file);
    if (!reading.ok) reading.load = MeasuredLoad{};
    // The reservation was for the most lines the file could hold; the
    // measurement is kept for the whole run with only what it needs.
    reading.load.points.shrink_to_fit();
    return reading;
}

std::string describeTouchstoneError(const std::string& name, const TouchstoneReading& reading) {
    if (reading.errorLine == 0) return name + ": " + reading.errorText;
    return name + ", line " + std::to_string(reading.errorLine) + ": " + reading.errorText;
}

} // namespace velmora
