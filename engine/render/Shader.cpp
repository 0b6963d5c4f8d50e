/*
 * Joins a shader file and all it includes into one text, then compiles that text as both the
 * vertex and the fragment stage, once for each pairing of keywords and skinning asked for.
 * Numbered #line directives in the text let a compiler's message be led back to the content file
 * and line it speaks of.
 */
#include "engine/render/Shader.h"

#include "engine/core/Content.h"
#include "engine/core/Text.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/scene/Resources.h"

#include <cstdio>
#include <fmt/format.h>

namespace Flint {

Shader::Shader(std::string_view path) {
    Include(path);
}

Shader::~Shader() = default;

std::shared_ptr<Shader> Shader::Load(std::string_view path) {
    return Resources<Shader>::Get(path, [&] { return std::make_shared<Shader>(path); });
}

void Shader::Include(std::string_view path) {
    const std::string file = fmt::format("shaders/{}.glsl", path);
    // A file is taken in once however often it is included. It is listed before its lines are
    // read, so two files that include each other come to an end.
    if (std::ranges::count(mFiles, file) > 0) return;
    const std::string text = Content::Read(file);
    const size_t fileNumber = mFiles.size();
    mFiles.push_back(file);

    mSource += fmt::format("#line 1 {}\n", fileNumber);
    int lineNumber = 0;
    for (const std::string_view line : Text::Split(text, '\n')) {
        ++lineNumber;
        if (!line.starts_with("#include")) {
            mSource.append(line).push_back('\n');
            continue;
        }
        const auto pieces = Text::Split(line, '"');
        if (pieces.size() != 3) throw ContentError(file, lineNumber, "#include takes a shader's path in quotes");
        Include(pieces[1]);
        mSource += fmt::format("#line {} {}\n", lineNumber + 1, fileNumber);
    }
}

GlProgram& Shader::Program(const Keywords& keywords, bool skinned) {
    auto& program = mPrograms[skinned][keywords];
    // If compiling throws, the slot stays empty and the next call tries again.
    if (!program) program = Compile(keywords, skinned);
    return *program;
}

std::unique_ptr<GlProgram> Shader::Compile(const Keywords& keywords, bool skinned) const {
    // GLSL wants #version before all else, so this head goes in front of the joined text.
    std::string head = "#version 300 es\nprecision highp float;\n";
    if (skinned) head += fmt::format("#define SKINNED\n#define MAX_BONES {}\n", Mesh::MaxBones);
    for (const std::string& keyword : keywords)
        head += fmt::format("#define {}\n", keyword);

    try {
        return std::make_unique<GlProgram>(head + "#define VERTEX\n#define VARYING out\n" + mSource,
                                           head + "#define FRAGMENT\n#define VARYING in\n" + mSource);
    } catch (const GlProgram::CompileError& error) {
        size_t file = 0;
        int line = 0;
        if (std::sscanf(error.what(), "%zu:%d", &file, &line) == 2 && file < mFiles.size())
            throw ContentError(mFiles[file], line, Text::Trim(error.what()));
        throw ContentError(mFiles.front(), Text::Trim(error.what()));
    }
}

} // namespace Flint
