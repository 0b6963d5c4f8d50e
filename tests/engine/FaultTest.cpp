/*
 * Loads broken clips, materials and mixers and checks that the error names the file, the line and
 * the reason. Each row of the table holds a file's path and text, the call that loads it and a
 * part of the expected message.
 */
#include "engine/animation/Clip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Content.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene.h"

#include <gmock/gmock.h>

namespace Flint {
namespace {

using testing::AllOf;
using testing::HasSubstr;

struct Fault {
    const char* file;
    const char* text;
    std::function<void()> load;
    const char* why;
};

TEST(Faults, InClipsMaterialsAndMixersNameFileLineAndWhatIsWrong) {
    Scene scene;
    // Each text has its fault on the second line, because the message must contain the path
    // followed by ":2".
    const Fault faults[] = {
        {"clips/Bad.xml", "<clips>\n<clip name='a'><key time='x'/></clip></clips>", [] { ClipSet::Load("Bad"); },
         R"("x" is not a number)"},
        {"clips/Bad.xml", "<clips>\n<clip name='a'><key time='0' pose='Nobody'/></clip></clips>",
         [] { ClipSet::Load("Bad"); }, "names no pose"},
        {"clips/Bad.xml",
         "<clips>\n<clip name='a'><track property='position'>1: 0 0 0; 0: 1 1 1</track></clip></clips>",
         [] { ClipSet::Load("Bad"); }, "in order of time"},
        {"materials/Bad.xml", "<!-- -->\n<material shader='Unlit' queue='soon'/>", [] { Material::Load("Bad"); },
         R"("soon")"},
        {"mixers/Bad.xml", "<mixer>\n<snapshot name='s'><bus name='Music' pitch='0'/></snapshot></mixer>",
         [] { AudioMixer::Load("Bad"); }, "above 0"},
    };
    for (const auto& [file, text, load, why] : faults) {
        Content::Add(file, text);
        EXPECT_THAT(load,
                    testing::ThrowsMessage<ContentError>(AllOf(HasSubstr(fmt::format("{}:2", file)), HasSubstr(why))))
            << text;
        // Several rows use the same path, so each text must be gone before the next is added.
        Content::RemoveAdded();
    }
}

} // namespace
} // namespace Flint
