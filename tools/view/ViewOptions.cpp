/*
 * Turns the command line into ViewOptions through CLI11. Plain values go straight into the fields,
 * while those written as in content files pass through Parse. Help and faults that CLI11 finds
 * come back as an exit code.
 */
#include "tools/view/ViewOptions.h"

#include "engine/core/Parse.h"

#include <CLI/CLI.hpp>

namespace Vorlane {

using namespace Flint;

// Makes the names of the values known at run time; --camera is read into this type.
BOOST_DESCRIBE_ENUM(ViewOptions::Framing, Auto, Fit, Stage, Canvas)

namespace {

/// An option whose value is written as in content files.
template <class T>
void AddParsed(CLI::App& app, const char* name, T& value, const char* help) {
    // The callback keeps a reference to the value, so the value must outlive the parsing of the
    // command line.
    app.add_option_function<std::string>(name, [&value](const std::string& text) { Parse(text, value); }, help);
}

void ParseSize(const std::string& text, ViewOptions& options) {
    const auto sides = Text::Split(text, 'x');
    // "1280x720" gives two sides; "1280" or "1x2x3" gives another number of them and is refused.
    if (sides.size() != 2) throw ParseError(text, "a size such as 1280x720");
    Parse(sides[0], options.Width);
    Parse(sides[1], options.Height);
    if (options.Width <= 0 || options.Height <= 0) throw ParseError(text, "a size with some pixels in it");
}

ViewOptions::Extra ParseExtra(std::string_view text) {
    const auto pieces = Text::Split(text, '@');
    // "Some/Path@1 0 2 90" stands at (1, 0, 2), turned by 90 degrees. Without an @ the extra
    // stands at the origin, unturned.
    const Vec4 place = pieces.size() > 1 ? Parsed<Vec4>(pieces[1]) : Vec4();
    return {std::string(pieces[0]), Vec3(place), place.w};
}

} // namespace

std::variant<ViewOptions, int> ViewOptions::FromCommandLine(int argc, char** argv) {
    ViewOptions options;
    std::vector<std::string> extras;
    CLI::App app("Draws a template into a picture, without a window.", "vorlane-view");
    app.add_option("template", options.Template, "Its path, such as Background/BG_Snow_0")->required();
    app.add_option("output", options.Output, "The PNG file to write")->required();
    app.add_option_function<std::string>("--size", [&](const std::string& text) { ParseSize(text, options); }, "WxH");
    app.add_option("--time", options.Time, "Seconds to let it run first");
    AddParsed(app, "--camera", options.Camera, "auto, fit, stage or canvas");
    app.add_option("--yaw", options.Yaw, "Degrees around a fitted subject, from its front");
    app.add_option("--pitch", options.Pitch, "Degrees above a fitted subject");
    AddParsed(app, "--eye", options.Eye, "\"x y z\": a camera of your own");
    AddParsed(app, "--at", options.LookAt, "\"x y z\": what that camera looks at");
    AddParsed(app, "--fov", options.FieldOfView, "The vertical field of view");
    AddParsed(app, "--background", options.Background, "#RRGGBB");
    // Each --with takes a single value, so it does not swallow the positional arguments behind it;
    // repeat it for more templates.
    app.add_option("--with", extras, "\"TEMPLATE@x y z yaw\": another template in the picture")
        ->allow_extra_args(false);
    AddParsed(app, "--clip", options.Clips, "NAME[,NAME...]: a sheet of these clips; NAME* takes all that begin so");
    // The lower limit matters: the sheet divides its width by this number.
    app.add_option("--frames", options.ClipFrames, "Frames in each row of the sheet")->check(CLI::Range(1, 32));
    app.add_option("--show", options.Shown, "The path of a child to switch on")->allow_extra_args(false);
    app.add_option("--timed", options.TimedFrames, "Draws this many frames first and prints what one costs");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    // Runs after the try block, so a badly written place leaves as an exception and not as an exit
    // code.
    std::ranges::transform(extras, std::back_inserter(options.Extras), ParseExtra);
    return options;
}

} // namespace Vorlane
