// How wide strokes are drawn when a picture shows lineweights: the entity's lineweight, else its
// layer's, else the pen a colour-dependent pen table gives its colour, as drafters plot.
#pragma once

namespace host::render {

// The lineweight (hundredths of a millimetre) that a line of the default lineweight takes in
// colour `colorIndex`: thick yellow walls, thin red centre and dimension lines.
int defaultPenWeight(int colorIndex);

// Pixels across a stroke of `hundredths` of a millimetre: one for the finest, wider as the
// lineweight grows.
double strokePixels(int hundredths);

}  // namespace host::render
