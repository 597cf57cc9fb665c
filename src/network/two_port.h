#pragma once
// The network as a two-port: the chain (ABCD) matrix of each element at a
// frequency, of the whole cascade from the source side to the start point,
// and the power that reaches the start point (the load) from a source of
// impedance Z0: the transducer gain, split into the loss by mismatch and
// the loss dissipated in the elements.
//
// Every matrix is normalised to Z0 (b = B/Z0, c = C·Z0), port 1 on the
// source side: (v1, i1) = M · (v2, i2) with i2 flowing into the load side.
//
// Losses: a Z element has its resistance; a line its attenuation; an L or C
// the quality factor in its row's spare3, constant over frequency: an L of
// value L is ωL/Q + jωL, a C of value C is 1/(ωCQ) + 1/(jωC), and in
// parallel each adds the admittance of that impedance. A Q of 0, and any Q
// that is not a positive finite number, is an ideal element.

#include "network/complex.h"
#include "network/element_setting.h"
#include "network/element_transform.h"

#include <complex>

namespace velmora {

struct ElementKindRow;

struct ChainMatrix {
    std::complex<double> a{1, 0};
    std::complex<double> b{0, 0};
    std::complex<double> c{0, 0};
    std::complex<double> d{1, 0};
};

// The matrix of each kind, which the kinds' table names.
ChainMatrix impedanceChainMatrix(const ElementParts& e, double q, const ElementSetting& at);
ChainMatrix inductorChainMatrix(const ElementParts& e, double q, const ElementSetting& at);
ChainMatrix capacitorChainMatrix(const ElementParts& e, double q, const ElementSetting& at);
ChainMatrix lineChainMatrix(const ElementParts& e, double q, const ElementSetting& at);

// The matrix of m followed, towards the load, by n.
ChainMatrix chainProduct(const ChainMatrix& m, const ChainMatrix& n);

// The matrix of an element of the kind with quality factor q (L and C; any
// other kind ignores it); the identity for a code that names no kind.
ChainMatrix elementChainMatrix(const ElementKindRow* kind, const ElementParts& e, double q,
                               const ElementSetting& at);
// Element k as the tables hold it, Q from its spare3.
ChainMatrix tableElementChainMatrix(int k, const ElementSetting& at);
// Elements elementCount..1, from the source side to the start point.
ChainMatrix cascadeChainMatrix(const ElementSetting& at);

// Γ seen from the source side of m with the load side ended in loadGamma.
Complex sourceSideGamma(const ChainMatrix& m, Complex loadGamma);
// P_load / P_available from a source of Z0 through m into loadGamma.
double transducerGain(const ChainMatrix& m, Complex loadGamma);

struct TransducerLoss {
    double gain = 0;         // G_T
    double mismatchDb = 0;   // -10·log10(1 - |Γ_end|²)
    double dissipatedDb = 0; // the rest of -10·log10(G_T)
};
TransducerLoss transducerLoss(const ChainMatrix& m, Complex loadGamma);
// The network as it stands: the cascade at the current setting into the
// start point (node row 0).
TransducerLoss networkTransducerLoss();

} // namespace velmora
