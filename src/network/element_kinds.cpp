// The table of element kinds and its look-up by letter.

#include "network/element_kinds.h"

#include "network/line_elements.h"
#include "network/lumped_elements.h"
#include "network/network_state.h"
#include "network/two_port.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace velmora {

namespace {

// Holds the fixed facts of each element kind in one constant table and finds a kind's row from its
// letter or from the number stored in the element table. A 256-entry index built from that table
// at compile time makes the look-up a single array read. Callers such as the cascade's dispatch
// take the row and call the transforms it points to, so a null row or a null pointer in it means
// the kind has nothing of that sort.
constexpr char lumpedConnections[] = {connectSeries, connectParallel, '\0'};
// The closing '\0' ends the string_view made from the array and is not part of it, so
// takesConnection('\0') is false.
constexpr char lineConnections[] = {connectLineSection,         connectOpenStubSeries,
                                    connectShortedStubSeries,   connectOpenStubParallel,
                                    connectShortedStubParallel, '\0'};

// The array size must match the rows given: a spare row would have the letter '\0' and make code 0
// name a kind. Row order is what elementKinds() hands out; the letter index follows it by itself.
constexpr std::array<ElementKindRow, 4> kinds{{
    {
        .letter = kindImpedance,
        .unit = "ohm",
        .paramsRead = readsImpedanceParam, // the reactance X, ohm
        .connections = lumpedConnections,
        .lumped = &lumpedImpedance,
        .chain = impedanceChainMatrix,
        .editor = EditorDialog::lumpedConnection,
        .parameterPrompt = &LanguageTexts::textReactancePrompt,
        .schematic = SchematicSymbol::impedance,
        .valueTolerance = ToleranceClass::impedance,
        .parameterTolerance = ToleranceClass::impedance,
        .optimiser = OptimiserVariation::value,
        .rounding = RoundingSeries::none,
    },
    {
        .letter = kindInductor,
        .unit = "uH",
        .paramsRead = readsNoParams,
        .connections = lumpedConnections,
        .lumped = &lumpedInductor,
        .chain = inductorChainMatrix,
        .editor = EditorDialog::lumpedConnection,
        .schematic = SchematicSymbol::inductor,
        .valueTolerance = ToleranceClass::inductance,
        .optimiser = OptimiserVariation::value,
        .rounding = RoundingSeries::e24,
        .sessionQuality = &NetworkState::newInductorQuality,
    },
    {
        .letter = kindCapacitor,
        .unit = "pF",
        .paramsRead = readsNoParams,
        .connections = lumpedConnections,
        .lumped = &lumpedCapacitor,
        .chain = capacitorChainMatrix,
        .editor = EditorDialog::lumpedConnection,
        .schematic = SchematicSymbol::capacitor,
        .valueTolerance = ToleranceClass::capacitance,
        .optimiser = OptimiserVariation::value,
        .rounding = RoundingSeries::e24,
        .sessionQuality = &NetworkState::newCapacitorQuality,
    },
    {
        .letter = kindLine,
        .unit = "m", // the physical length
        .paramsRead = readsImpedanceParam | readsVelocityFactor | readsAttenuation,
        .connections = lineConnections,
        .ownArc = applyLineElement,
        .ownOutput = lineElementOutput,
        .chain = lineChainMatrix,
        .editor = EditorDialog::lineParameters,
        .schematic = SchematicSymbol::line,
        .valueTolerance = ToleranceClass::lineLength,
        .parameterTolerance = ToleranceClass::lineImpedance,
        .optimiser = OptimiserVariation::value,
        .rounding = RoundingSeries::none,
    },
}};

// The row of every character code, noRow for none: worked out from the
// table when the program is built.
constexpr uint8_t noRow = 0xff;
constexpr std::array<uint8_t, 256> rowOfLetter = [] {
    std::array<uint8_t, 256> rows{};
    // Row 0 is a real kind, so unused letters need a marker other than zero.
    rows.fill(noRow);
    for (size_t i = 0; i < kinds.size(); ++i)
        rows[static_cast<unsigned char>(kinds[i].letter)] = static_cast<uint8_t>(i);
    return rows;
}();

} // namespace

std::span<const ElementKindRow> elementKinds() {
    return kinds;
}

const ElementKindRow* elementKindOfLetter(char letter) {
    const uint8_t row = rowOfLetter[static_cast<unsigned char>(letter)];
    return row == noRow ? nullptr : &kinds[row];
}

const ElementKindRow* elementKindOf(double code) {
    const char letter = codeCharacter(code);
    // Comparing the letter with the whole field refuses fractions and NaN: 76.5 equals no
    // character code, so it gives null. The cascade's dispatch looks up by letter alone, without
    // this check.
    if (code != static_cast<unsigned char>(letter)) return nullptr;
    return elementKindOfLetter(letter);
}

// Gives a reference in every case, so dispatch can read seriesArc and parallelArc without a null
// test, even for a line or an unknown kind.
const LumpedTransforms& lumpedTransformsOf(const ElementKindRow* kind) {
    if (kind == nullptr || kind->lumped == nullptr) return lumpedNothing;
    return *kind->lumped;
}

} // namespace velmora
