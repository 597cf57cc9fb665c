#pragma once
// What an element's transform reads besides the element itself: the
// reference impedance, the frequency and the program's constants.

namespace velmora {

struct ElementSetting {
    double z0Ohm = 0;
    double f0MHz = 0;
    double pi = 0;         // 3.1415927, the constant of every 2π product
    double lightSpeed = 0; // metre·MHz
};

// The setting as the network stands: z0Ohm, f0MHz, pi and lightSpeed.
ElementSetting currentElementSetting();

} // namespace velmora
