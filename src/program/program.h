#pragma once
// The program's one global data area: every subsystem's tables and scalars in
// one plain aggregate. A fresh start is resetProgram (platform/program_reset.h).
// Each member is the state of the folder whose *_state.h declares it, used
// only by that folder and the ones above it (scripts/check-layers checks).

#include "analysis/analysis_state.h"
#include "calculator/calculator_state.h"
#include "chart/chart_state.h"
#include "network/network_state.h"
#include "output/output_state.h"
#include "platform/platform_state.h"
#include "shell/shell_state.h"
#include "ui/ui_state.h"

namespace velmora {

struct Program {
    PlatformState platform;
    UiState ui;
    ShellState shell;
    NetworkState network;
    ChartState chart;
    AnalysisState analysis;
    OutputState output;
    CalculatorState calculator;
};

extern Program g;

} // namespace velmora
