#pragma once
// The schematic drawing of the network (=), and the framed band of the chart
// it is drawn in, which the element editor's connection picture shares.

namespace velmora {

void drawSchematic();

// Save the band (0,117)-(470,232) into the middle image of the chart
// snapshot, clear it and frame it; whole-screen clipping stays in force.
void openSchematicBand();
// Put the saved band back as it was and set the chart viewport again.
void closeSchematicBand();

} // namespace velmora
