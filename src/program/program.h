#pragma once
// The program's one global data area: every subsystem's tables and scalars in
// one plain aggregate. Resetting the program is `g = Program{}`.

#include "analysis/analysis_state.h"
#include "calculator/calculator_state.h"
#include "chart/chart_state.h"
#include "network/network_state.h"
#include "output/output_state.h"
#include "platform/platform_state.h"
#include "shell/shell_state.h"

namespace velmora {

struct Program {
    PlatformState platform;
    ShellState shell;
    NetworkState network;
    ChartState chart;
    AnalysisState analysis;
    OutputState output;
    CalculatorState calculator;
};

extern Program g;

} // namespace velmora
