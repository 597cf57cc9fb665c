#pragma once
// The kinds of element, one row each: everything the program knows of a kind
// apart from its arithmetic (the transforms the row names) and its screen
// texts (ui/language.cpp, which the row names by member). The element table
// holds a kind as its letter's character code; every part of the program
// that treats kinds differently asks the row of that code.
//
// Some of what a row says is for the layers above the network, which map it
// to their own: the schematic's symbols, the Monte Carlo run's tolerances,
// the rounding series of the band optimiser.

#include "network/element_transform.h"
#include "ui/ui_state.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace velmora {

struct LumpedTransforms;
struct ChainMatrix;
struct NetworkState;

// The two-port of an element of the kind at a setting, with quality factor q
// (network/two_port.h).
using ElementChain = ChainMatrix (*)(const ElementParts& e, double q, const ElementSetting& at);

// The parameter fields a kind reads besides its value, which the element
// listings show: the impedance parameter in the listings' last column, the
// velocity factor and the loss before it.
enum ParamsRead : uint8_t {
    readsNoParams = 0,
    readsImpedanceParam = 1,
    readsVelocityFactor = 2,
    readsAttenuation = 4,
};

// How the editor asks for the element after its value.
enum class EditorDialog : uint8_t {
    lumpedConnection, // S or P, asked until it is one (after the row's parameter question)
    lineParameters,   // line impedance, velocity factor, loss, the digit over the picture
};

// The symbols of the schematic (output/schematic.cpp).
enum class SchematicSymbol : uint8_t { impedance, inductor, capacitor, line };

// The tolerances a Monte Carlo run asks (analysis/monte_carlo.cpp).
enum class ToleranceClass : uint8_t {
    none,
    impedance,
    capacitance,
    inductance,
    lineLength,
    lineImpedance
};

// Whether the band optimiser varies the element's value (by its ratio to
// the value it starts from, where that is a positive finite number).
enum class OptimiserVariation : uint8_t { fixed, value };

// The preferred values the optimiser's result is rounded to (the matching
// layer holds the series).
enum class RoundingSeries : uint8_t { none, e12, e24, e48, e96 };

struct ElementKindRow {
    char letter = '\0';           // the kind code of the element table
    std::string_view unit;        // of the value, as the value prompt names it
    uint8_t paramsRead = 0;       // ParamsRead flags
    std::string_view connections; // the connection codes the kind takes
    // The arcs of connection S and P: what the element adds in series or in
    // parallel; none for a kind that is no lumped element, where S and P
    // (only a damaged element has one) add nothing.
    const LumpedTransforms* lumped = nullptr;
    // A kind that is no lumped element: its own arc, drawn whatever the
    // connection code says, after any arc of S or P (only a damaged element
    // has one), and its output.
    ElementArc ownArc = nullptr;
    ElementOutput ownOutput = nullptr;
    ElementChain chain = nullptr; // the element as a two-port
    EditorDialog editor = EditorDialog::lumpedConnection;
    // The number the lumped dialog asks before the connection, into the
    // impedance parameter; none where the kind reads no such parameter.
    std::string LanguageTexts::*parameterPrompt = nullptr;
    SchematicSymbol schematic = SchematicSymbol::impedance;
    ToleranceClass valueTolerance = ToleranceClass::none;
    ToleranceClass parameterTolerance = ToleranceClass::none; // of the impedance parameter
    OptimiserVariation optimiser = OptimiserVariation::fixed;
    RoundingSeries rounding = RoundingSeries::none;
    // A kind with a quality factor (in its row's spare3): the Q its new
    // elements get in this session (ctrl-Q at the cursor sets it); none for
    // a kind without one.
    double NetworkState::*sessionQuality = nullptr;

    bool reads(ParamsRead p) const { return (paramsRead & p) != 0; }
    bool takesConnection(char code) const {
        return connections.find(code) != std::string_view::npos;
    }
};

// Every kind, in the order the editor's question and the file's refusal
// name them.
std::span<const ElementKindRow> elementKinds();

// The row of a kind letter; none for a letter that names no kind.
const ElementKindRow* elementKindOfLetter(char letter);
// The row of a kind code, the field exactly the letter's character code;
// none for any other (only a damaged file leaves one).
const ElementKindRow* elementKindOf(double code);

// What S and P draw for an element of the kind: for a kind that is no
// lumped element, and for a code that names no kind, nothing added.
const LumpedTransforms& lumpedTransformsOf(const ElementKindRow* kind);

} // namespace velmora
