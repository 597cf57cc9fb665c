#pragma once
// The matching network as a SPICE netlist for ngspice: the subcircuit
// "velmora_net src load" (src faces the source, load the start point, ground
// is node 0), a top level with a source of Z0 and the load, and an AC
// analysis, commented so that the subcircuit can be pasted into a larger
// design.

#include "network/element_transform.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora {

// One element: its kind letter and its parts as the tables hold them.
struct SpiceElement {
    char kind = '\0';
    ElementParts parts;
};

// The load at the top level: a resistance in series with a C or an L (a
// conductance in parallel with one), a fixed point given so at f0, or a
// measured load, which has no circuit: the network then stands alone between
// two ports of Z0.
struct SpiceLoad {
    enum class Form { series, parallel, measured };
    Form form = Form::series;
    double resistanceOhm = 0; // R (series) or 1/G (parallel); 0 or infinite: none
    char reactive = '\0';     // 'C' (pF), 'L' (uH) or none
    double reactiveValue = 0;
    bool fixedAtF0 = false; // a fixed point: its reactive part holds at f0 only
};

struct SpiceDeck {
    double z0Ohm = 0;
    double f0MHz = 0;
    double lightSpeed = 0;              // metre·MHz, as the lines take it
    double pi = 0;                      // the program's pi, as the lines' phase takes it
    std::vector<SpiceElement> elements; // from the source side to the load
    SpiceLoad load;
    double lowMHz = 0;
    double highMHz = 0;
    int points = 0;
};

// The netlist's text (LF line ends, as ngspice writes its own), or why there
// is none: a value that is not a finite number, a Z0 or band that is no
// positive one.
struct SpiceNetlist {
    std::optional<std::string> text;
    std::string refusal;
};
SpiceNetlist spiceNetlist(const SpiceDeck& deck);

} // namespace velmora
