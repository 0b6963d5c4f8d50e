#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Flint {

class GlProgram;

/// The GLSL text of a content file (docs/rendering.md), and the programs compiled from it so far: one for each set of
/// keywords that it has been drawn with.
class Shader {
public:
    using Keywords = std::set<std::string, std::less<>>;

    explicit Shader(std::string_view path);
    ~Shader();

    /// Reads content/shaders/<path>.glsl.
    static std::shared_ptr<Shader> Load(std::string_view path);

    /// Compiles on first use; throws with the file, the line and the compiler's words.
    GlProgram& Program(const Keywords& keywords, bool skinned);

private:
    void Include(std::string_view path);
    std::unique_ptr<GlProgram> Compile(const Keywords& keywords, bool skinned) const;

    /// In the order of their numbers in the compiler's messages.
    std::vector<std::string> mFiles;
    std::string mSource;
    std::map<Keywords, std::unique_ptr<GlProgram>> mPrograms[2];
};

} // namespace Flint
