#pragma once

#include <vector>

// Which points the globe itself hides from the camera: the camera's position in model
// coordinates, taken from a model-view matrix, against a sphere a little inside the
// globe's surface, so that a point lifted by its relief or lying just past the horizon
// still counts as seen. Drawing what the globe hides only costs time: the depth test
// throws it away after the rasteriser has paid for it.
class GlobeHorizon
{
public:
    // modelview: column-major, as OpenGL gives it; radius: the globe's radius in model units.
    GlobeHorizon(const double *modelview, double radius);
    // The same for the model-view matrix in force.
    static GlobeHorizon Current(double radius);

    bool Hides(double x, double y, double z) const;
    // True when it hides every vertex of the list (x, y, z after each other); false for an
    // empty list.
    bool HidesAll(const std::vector<double> &vertices) const;
    // True when the list holds a point whose ground faces the camera and one whose ground
    // faces away: a patch across the globe's visible edge, which the camera sees edge-on
    // there. False for an empty list and when the camera is inside the globe.
    bool CrossesEdge(const std::vector<double> &vertices) const;

    // Of the radius: how far inside the surface the hiding sphere lies. The deepest sea floor
    // and the highest mountain, even lifted several times for relief, stay within it.
    static constexpr double kMargin = 0.03;

private:
    double mEye[3] = {0, 0, 0};
    double mHiding2 = 0; // the hiding sphere's radius, squared
    bool mValid = false; // a matrix that cannot be inverted hides nothing
};
