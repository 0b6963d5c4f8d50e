#pragma once

#include "engine/core/Math.h"

#include <string>
#include <variant>
#include <vector>

namespace Vorlane {

/// What vorlane-view was asked to show, and how.
struct ViewOptions {
    enum class Framing {
        /// By what the template is: one of the others, or its own camera.
        Auto,
        /// Whatever it holds fills the picture.
        Fit,
        /// The camera above the six slots.
        Stage,
        /// The widget canvas.
        Canvas,
    };

    /// Another template in the same picture.
    struct Extra {
        std::string Template;
        Flint::Vec3 Position;
        float Yaw = 0;
    };

    std::string Template;
    std::string Output;
    int Width = 1280;
    int Height = 720;
    float Time = 0;
    Framing Camera = Framing::Auto;
    /// Where a fitting camera stands: degrees around the subject from its front (+z), and above it.
    float Yaw = 25;
    float Pitch = 8;
    std::optional<Flint::Vec3> Eye;
    Flint::Vec3 LookAt{0, 1, 0};
    std::optional<float> FieldOfView;
    Flint::Color Background = Flint::Color::FromHex(0x1B2442);
    std::vector<Extra> Extras;
    /// With any, the picture is a sheet: a row for each clip, with this many frames from its start to its end.
    std::vector<std::string> Clips;
    int ClipFrames = 8;
    /// Paths of children to switch on.
    std::vector<std::string> Shown;
    /// Frames to draw and time before the picture is taken.
    int TimedFrames = 0;

    /// The options, or the exit code when the command line only asked for help or was wrong.
    static std::variant<ViewOptions, int> FromCommandLine(int argc, char** argv);
};

} // namespace Vorlane
