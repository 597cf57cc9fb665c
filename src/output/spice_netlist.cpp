// The SPICE netlist.
//
//   NetlistWriter ....... the text and the node names: src, n1, n2, ...,
//                         load along the series path; each node gets a
//                         resistance of 1e15 ohm to ground, since ngspice
//                         wants a path to ground at DC for every node
//   lumped, impedance ... an L or C with its Q as a resistance in series
//                         that follows the constant-Q model over frequency;
//                         a Z as R with the L or C of its reactance at f0
//   line ................ a lossless T line; a lossy one as a matched
//                         resistive attenuator and a lossless T line
//   topLevel ............ the source of Z0, the load, the AC analysis
//   spiceNetlist ........ checks, then the whole text
//
// ngspice's lossy line (LTRA) takes no conductance G other than 0, and a
// line of R, L and C alone has a complex line impedance and a loss that
// grows with frequency. The program's lossy line keeps a real line
// impedance and a constant loss; that is exactly a lossless line in cascade
// with a resistive attenuator matched to the line impedance (the two
// commute, as sections of one line do), which ngspice takes as it is.

#include "output/spice_netlist.h"

#include "network/line_elements.h"
#include "network/network_state.h"
#include "platform/shortest_number.h"

#include <cmath>
#include <string_view>

namespace velmora {

namespace {

constexpr std::string_view dcPath = "1e15";

bool advancesNode(const SpiceElement& e) {
    const char c = e.parts.connection;
    if (e.kind == 'T') return c != connectOpenStubParallel && c != connectShortedStubParallel;
    return c == connectSeries;
}

class NetlistWriter {
  public:
    explicit NetlistWriter(const SpiceDeck& deck) : deck_(deck) {
        for (const SpiceElement& e : deck.elements) seriesCount_ += advancesNode(e) ? 1 : 0;
    }

    std::string text() {
        header();
        subcircuit();
        topLevel();
        return text_;
    }
    // Every number written is a finite one.
    bool finite() const { return finite_; }

  private:
    std::string number(double v) {
        if (!std::isfinite(v)) finite_ = false;
        std::string text;
        appendShortestNumber(text, v);
        return text;
    }

    void line(std::string_view s) {
        text_ += s;
        text_ += "\r\n";
    }

    double omega0() const { return 2 * deck_.pi * deck_.f0MHz * 1e6; }

    std::string nodeName(int series) const {
        if (series == 0) return "src";
        if (series == seriesCount_) return "load";
        return "n" + std::to_string(series);
    }
    std::string inner(int k, std::string_view suffix = {}) const {
        return "m" + std::to_string(k) + std::string(suffix);
    }

    void header() {
        line("* VELMORA matching network for ngspice");
        line("* Z0 = " + number(deck_.z0Ohm) + " ohm, f0 = " + number(deck_.f0MHz) + " MHz");
        line("* Elements are numbered as on the screen: 1 at the load.");
        line("");
    }

    void subcircuit() {
        line("* The network alone: src faces the source, load the start point.");
        line(".subckt velmora_net src load");
        int series = 0;
        int pathed = -1; // the last node given its path to ground
        for (size_t i = 0; i < deck_.elements.size(); ++i) {
            const SpiceElement& e = deck_.elements[i];
            const int k = static_cast<int>(deck_.elements.size() - i);
            const std::string here = nodeName(series);
            const std::string ahead = advancesNode(e) ? nodeName(series + 1) : std::string("0");
            if (series != pathed)
                line("RDC" + std::to_string(k) + " " + here + " 0 " + std::string(dcPath));
            pathed = series;
            element(k, e, here, ahead);
            if (advancesNode(e)) ++series;
        }
        if (seriesCount_ == 0) {
            line("* nothing in series: source and load side are one node");
            line("VWIRE src load DC 0");
        }
        if (series != pathed) line("RDCL load 0 " + std::string(dcPath));
        line(".ends velmora_net");
        line("");
    }

    void element(int k, const SpiceElement& e, const std::string& here, const std::string& ahead) {
        const std::string id = std::to_string(k);
        const char c = e.parts.connection;
        if (e.kind == 'T') return transmissionLine(id, e.parts, here, ahead);
        if (c != connectSeries && c != connectParallel) {
            line("* element " + id + ": no connection, adds nothing");
            return;
        }
        if (e.kind == 'L') return inductor(id, e.parts, here, ahead);
        if (e.kind == 'C') return capacitor(id, e.parts, here, ahead);
        if (e.kind == 'Z') return impedance(id, e.parts, here, ahead);
        line("* element " + id + ": no kind, adds nothing");
    }

    static bool lossy(double q) { return std::isfinite(q) && q > 0; }

    // The Q's resistance as ngspice evaluates it at each frequency
    // ("hertz"): omega*L/Q for an L, 1/(omega*C*Q) for a C.
    void inductor(const std::string& id, const ElementParts& p, const std::string& here,
                  const std::string& far) {
        const std::string henry = number(p.value * 1e-6);
        line("* element " + id + ": L " + number(p.value) + " uH" +
             (lossy(p.quality) ? ", Q " + number(p.quality) : std::string()));
        std::string top = here;
        if (lossy(p.quality)) {
            top = "q" + id;
            line("RQ" + id + " " + here + " " + top + " r = {2*pi*hertz*" + henry + "/" +
                 number(p.quality) + "}");
        }
        line("L" + id + " " + top + " " + far + " " + henry);
    }

    void capacitor(const std::string& id, const ElementParts& p, const std::string& here,
                   const std::string& far) {
        const std::string farad = number(p.value * 1e-12);
        line("* element " + id + ": C " + number(p.value) + " pF" +
             (lossy(p.quality) ? ", Q " + number(p.quality) : std::string()));
        std::string top = here;
        if (lossy(p.quality) && p.value != 0) {
            top = "q" + id;
            line("RQ" + id + " " + here + " " + top + " r = {1/(2*pi*hertz*" + farad + "*" +
                 number(p.quality) + ")}");
        }
        line("C" + id + " " + top + " " + far + " " + farad);
    }

    // A reactance x (ohm) at f0 as the L or C that has it there.
    void reactanceAtF0(const std::string& name, const std::string& a, const std::string& b,
                       double x) {
        if (x > 0) line("L" + name + " " + a + " " + b + " " + number(x / omega0()));
        if (x < 0) line("C" + name + " " + a + " " + b + " " + number(-1 / (omega0() * x)));
    }

    // ngspice holds a resistance to a minimum: a part of 0 is left out.
    void impedance(const std::string& id, const ElementParts& p, const std::string& here,
                   const std::string& far) {
        const double r = p.value;
        const double x = p.impedanceParam;
        line("* element " + id + ": Z " + number(r) + " " + (x < 0 ? "-" : "+") + " j" +
             number(std::fabs(x)) + " ohm, its reactance as an L or C at f0");
        if (r == 0 && x == 0) {
            if (p.connection == connectSeries) line("VZ" + id + " " + here + " " + far + " DC 0");
            return;
        }
        std::string top = here;
        if (r != 0) {
            top = x != 0 ? "q" + id : far;
            line("RZ" + id + " " + here + " " + top + " " + number(r));
        }
        reactanceAtF0("Z" + id, top, far, x);
    }

    // A matched T attenuator of a nepers and line impedance zl from a to b
    // (both against ground): tanh(a/2)*zl in each arm, zl/sinh(a) across.
    void attenuator(const std::string& id, const std::string& a, const std::string& b,
                    double nepers, double zl) {
        const std::string mid = "a" + id;
        const std::string arm = number(zl * std::tanh(nepers / 2));
        line("RA" + id + " " + a + " " + mid + " " + arm);
        line("RB" + id + " " + mid + " " + b + " " + arm);
        line("RC" + id + " " + mid + " 0 " + number(zl / std::sinh(nepers)));
    }

    void transmissionLine(const std::string& id, const ElementParts& p, const std::string& here,
                          const std::string& ahead) {
        const ElementSetting at{deck_.z0Ohm, deck_.f0MHz, deck_.pi, deck_.lightSpeed};
        const LineConstants c = lineConstantsFor(p.value, p.impedanceParam, p.velocityFactor,
                                                 p.attenuationDbPerM, at, 1);
        const double electrical = electricalLength(c, 1); // m
        const double nepers = c.alpha * electrical;
        const double delay = electrical / (deck_.lightSpeed * 1e6);
        const std::string params = "Z0=" + number(p.impedanceParam) + " TD=" + number(delay);
        const char conn = p.connection;
        const bool isStub = conn >= connectOpenStubSeries && conn <= connectShortedStubParallel;
        const bool open = conn == connectOpenStubSeries || conn == connectOpenStubParallel;
        line("* element " + id + ": line " + number(p.value) + " m, " + number(p.impedanceParam) +
             " ohm, velocity factor " + number(p.velocityFactor) + ", " +
             number(p.attenuationDbPerM) + " dB/m" +
             (isStub ? (open ? ", open stub" : ", shorted stub") : std::string()));
        const bool withLoss = nepers != 0;
        if (withLoss) line("* the loss, " + number(nepers) + " Np, as a matched attenuator");
        if (!isStub) {
            const std::string end = withLoss ? "t" + id : ahead;
            line("T" + id + " " + here + " 0 " + end + " 0 " + params);
            if (withLoss) attenuator(id, end, ahead, nepers, p.impedanceParam);
            return;
        }
        const bool series = conn == connectOpenStubSeries || conn == connectShortedStubSeries;
        const std::string port = series ? here + " " + ahead : here + " 0";
        const std::string far = "e" + id;
        line("T" + id + " " + port + " " + far + " 0 " + params);
        line("RDCE" + id + " " + far + " 0 " + std::string(dcPath));
        if (withLoss) {
            const std::string end = "f" + id;
            attenuator(id, far, end, nepers, p.impedanceParam);
            if (open) line("RDCF" + id + " " + end + " 0 " + std::string(dcPath));
            if (!open) line("VS" + id + " " + end + " 0 DC 0");
        } else if (!open) {
            line("VS" + id + " " + far + " 0 DC 0");
        }
    }

    void loadPart() {
        const SpiceLoad& l = deck_.load;
        if (l.form == SpiceLoad::Form::measured) {
            line("* The load is a measured one: the network alone between two ports of Z0.");
            line("RLOAD load 0 " + number(deck_.z0Ohm));
            return;
        }
        const bool parallel = l.form == SpiceLoad::Form::parallel;
        line(std::string("* The load: ") +
             (parallel ? "R in parallel with " : "R in series with ") +
             (l.reactive == 'C'   ? "a C"
              : l.reactive == 'L' ? "an L"
                                  : "nothing"));
        if (l.fixedAtF0)
            line("* (a fixed point: its reactive part is that of f0 only, as an L or C)");
        const bool hasR = std::isfinite(l.resistanceOhm) && l.resistanceOhm != 0;
        const bool hasX = l.reactive == 'C' || l.reactive == 'L';
        // In series the R comes first, the C or L then goes to ground.
        const std::string reactiveTop = !parallel && hasR && hasX ? "lr" : "load";
        if (hasR)
            line("RLOAD load " + (parallel || !hasX ? std::string("0") : reactiveTop) + " " +
                 number(l.resistanceOhm));
        if (l.reactive == 'C')
            line("CLOAD " + reactiveTop + " 0 " + number(l.reactiveValue * 1e-12));
        if (l.reactive == 'L')
            line("LLOAD " + reactiveTop + " 0 " + number(l.reactiveValue * 1e-6));
        if (!hasR && !hasX) line("VLOAD load 0 DC 0");
    }

    void topLevel() {
        line("* A source of Z0 (1 V), the network and the load.");
        line("VSRC in 0 DC 0 AC 1");
        line("RSRC in src " + number(deck_.z0Ohm));
        line("XNET src load velmora_net");
        loadPart();
        line("");
        line("* The band: " + std::to_string(deck_.points) + " frequencies.");
        line(".ac lin " + std::to_string(deck_.points) + " " + number(deck_.lowMHz * 1e6) + " " +
             number(deck_.highMHz * 1e6));
        line(".end");
    }

    const SpiceDeck& deck_;
    int seriesCount_ = 0;
    std::string text_;
    bool finite_ = true;
};

bool finiteParts(const SpiceElement& e) {
    const ElementParts& p = e.parts;
    return std::isfinite(p.value) && std::isfinite(p.impedanceParam) &&
           std::isfinite(p.velocityFactor) && std::isfinite(p.attenuationDbPerM);
}

SpiceNetlist refused(std::string text) {
    return {std::nullopt, std::move(text)};
}

} // namespace

SpiceNetlist spiceNetlist(const SpiceDeck& deck) {
    if (!(std::isfinite(deck.z0Ohm) && deck.z0Ohm > 0))
        return refused("Z0 is not a positive number");
    if (!(std::isfinite(deck.f0MHz) && deck.f0MHz > 0))
        return refused("f0 is not a positive number");
    if (!(deck.lowMHz > 0 && deck.highMHz > deck.lowMHz && std::isfinite(deck.highMHz)))
        return refused("the band is not a positive range");
    for (const SpiceElement& e : deck.elements)
        if (!finiteParts(e)) return refused("an element's value is not a finite number");
    NetlistWriter writer(deck);
    std::string text = writer.text();
    // A C of 0 pF, a line of velocity factor 0 and the like have no parts.
    if (!writer.finite()) return refused("an element has no SPICE parts of finite values");
    return {std::move(text), ""};
}

} // namespace velmora
