/*
 * Works out the expressions in a model's attributes against a stack of variables and a repeatable
 * random sequence. Evaluate turns a text into a tree of nodes on its first use and keeps the tree;
 * later uses only run it and look the variables up anew, so a kept tree stays right when they
 * change. Number, PaintOf and ValueOf build on Evaluate, while Expand only puts variables into a
 * text.
 */
#include "engine/model/Expression.h"

#include "engine/core/Parse.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace Flint {
namespace {

using Arguments = std::array<float, 3>;

struct Function {
    std::string_view name;
    size_t arity;
    float (*call)(const Arguments&);
};

// Rises from 0 at a[0] to 1 at a[1] along a smooth curve: for 0, 10 and 2.5, t is 0.25 and the
// result 0.15625. Equal edges would divide by zero, so they make a hard step.
float SmoothStep(const Arguments& a) {
    const float t = a[0] == a[1] ? float(a[2] >= a[0]) : std::clamp((a[2] - a[0]) / (a[1] - a[0]), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// Angles are in degrees. All arguments are worked out before the call, so "if" draws the random
// numbers of both branches and fails when either one fails. Unlike std::clamp, "clamp" is defined
// for crossed bounds, where the low one wins.
constexpr Function Functions[] = {
    {"step", 3, SmoothStep},
    {"sin", 1, [](const Arguments& a) { return std::sin(glm::radians(a[0])); }},
    {"cos", 1, [](const Arguments& a) { return std::cos(glm::radians(a[0])); }},
    {"atan2", 2, [](const Arguments& a) { return glm::degrees(std::atan2(a[0], a[1])); }},
    {"abs", 1, [](const Arguments& a) { return std::abs(a[0]); }},
    {"sqrt", 1, [](const Arguments& a) { return std::sqrt(a[0]); }},
    {"floor", 1, [](const Arguments& a) { return std::floor(a[0]); }},
    {"min", 2, [](const Arguments& a) { return std::min(a[0], a[1]); }},
    {"max", 2, [](const Arguments& a) { return std::max(a[0], a[1]); }},
    {"hypot", 2, [](const Arguments& a) { return std::hypot(a[0], a[1]); }},
    {"clamp", 3, [](const Arguments& a) { return std::max(a[1], std::min(a[2], a[0])); }},
    {"mix", 3, [](const Arguments& a) { return a[0] + (a[1] - a[0]) * a[2]; }},
    {"lt", 2, [](const Arguments& a) { return float(a[0] < a[1]); }},
    {"gt", 2, [](const Arguments& a) { return float(a[0] > a[1]); }},
    {"eq", 2, [](const Arguments& a) { return float(a[0] == a[1]); }},
    {"if", 3, [](const Arguments& a) { return a[0] != 0 ? a[1] : a[2]; }},
};

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A product of state and multiplier needs up to 46 bits, which is why the multiplier is 64 bits
// wide.
constexpr uint32_t RandomModulus = 2147483647;
constexpr uint64_t RandomMultiplier = 16807;

} // namespace

/// An expression read once, by recursive descent, to be worked out again for each point of a shape. What it cannot read
/// becomes a fault in its place, after whatever the text held before it there, so that working it out draws the random
/// numbers that come before the fault in the text and none after it.
class Variables::Compiled {
public:
    static Compiled Read(std::string_view text) {
        Compiled compiled;
        compiled.mRest = text;
        compiled.mRoot = compiled.Sum();
        // No blanks are skipped, so "1 + 2" is read up to the 1 and the rest makes it a fault.
        if (!compiled.mRest.empty()) compiled.mRoot = compiled.Fault({.arguments = {compiled.mRoot}, .count = 1});
        // The tree is kept longer than the caller's text, so no view into it may stay behind.
        compiled.mRest = {};
        return compiled;
    }

    // Only the end value has to be finite: "1/0" gives nothing, but "min(1/0,5)" gives 5.
    std::optional<float> Result(Variables& variables) const {
        bool sound = true;
        const float value = Run(mRoot, variables, sound);
        return sound && std::isfinite(value) ? std::optional(value) : std::nullopt;
    }

private:
    enum class Kind : uint8_t {
        Number,
        Variable,
        Negate,
        Add,
        Subtract,
        Multiply,
        Divide,
        Modulo,
        Power,
        Random,
        Call,
        /// Text that could not be read, once what it holds is worked out.
        Fault
    };

    // Arguments are indices into mNodes, not pointers, because the vector moves its nodes as it
    // grows. The name is a copy, as the text need not live as long as the tree.
    struct Node {
        Kind kind = Kind::Number;
        float value = 0;
        std::string name;
        /// Null for a call of no known function with that many arguments, which fails once its arguments are done.
        const Function* function = nullptr;
        std::array<int, 3> arguments{};
        size_t count = 0;
    };

    int Add(Node node) {
        mNodes.push_back(std::move(node));
        return int(mNodes.size() - 1);
    }

    int Pair(Kind kind, int left, int right) { return Add({.kind = kind, .arguments = {left, right}, .count = 2}); }

    bool Take(char c) {
        if (!mRest.starts_with(c)) return false;
        mRest.remove_prefix(1);
        return true;
    }

    /// Reads no further: what is left of the text is not an expression.
    int Fault(Node within) {
        within.kind = Kind::Fault;
        mRest = {};
        return Add(std::move(within));
    }
    int Fault() { return Fault(Node{}); }

    // Loops instead of recursing to the right, so that operators of one rank group from the left:
    // "8-3-2" is 3. Product does the same.
    int Sum() {
        int node = Product();
        while (true) {
            if (Take('+'))
                node = Pair(Kind::Add, node, Product());
            else if (Take('-'))
                node = Pair(Kind::Subtract, node, Product());
            else
                return node;
        }
    }

    int Product() {
        int node = Power();
        while (true) {
            if (Take('*'))
                node = Pair(Kind::Multiply, node, Power());
            else if (Take('/'))
                node = Pair(Kind::Divide, node, Power());
            else if (Take('%'))
                node = Pair(Kind::Modulo, node, Power());
            else
                return node;
        }
    }

    // The minus takes a whole power, so "-2^2" is -4. The exponent is a power again, so "2^3^2" is
    // 2^9 = 512 and "2^-1" can be read.
    int Power() {
        if (Take('-')) return Add({.kind = Kind::Negate, .arguments = {Power()}, .count = 1});
        const int base = Atom();
        return Take('^') ? Pair(Kind::Power, base, Power()) : base;
    }

    int Atom() {
        if (Take('(')) {
            const int node = Sum();
            return Take(')') ? node : Fault({.arguments = {node}, .count = 1});
        }
        if (mRest.empty()) return Fault();
        if (!std::isalpha(static_cast<unsigned char>(mRest.front()))) return Literal();

        const std::string_view name(mRest.begin(), std::ranges::find_if_not(mRest, IsNameCharacter));
        mRest.remove_prefix(name.size());
        if (Take('(')) return Call(name);
        return Add({.kind = Kind::Variable, .name = std::string(name)});
    }

    int Literal() {
        float value = 0;
        const auto [end, error] = std::from_chars(mRest.data(), mRest.data() + mRest.size(), value);
        if (error != std::errc()) return Fault();
        mRest.remove_prefix(end - mRest.data());
        return Add({.value = value});
    }

    // Reads one to three arguments; "f()" and a fourth argument are faults. An unknown name or a
    // wrong count leaves the function null, so that Run still works out the arguments before it
    // fails. "rnd" has a kind of its own because it needs the state of the variables.
    int Call(std::string_view name) {
        Node node{.kind = Kind::Call};
        do {
            node.arguments[node.count++] = Sum();
        } while (node.count < node.arguments.size() && Take(','));
        if (!Take(')')) return Fault(std::move(node));

        if (name == "rnd" && node.count == 2) node.kind = Kind::Random;
        const auto function = std::ranges::find(Functions, name, &Function::name);
        if (function != std::end(Functions) && function->arity == node.count) node.function = &*function;
        return Add(std::move(node));
    }

    float Run(int index, Variables& variables, bool& sound) const {
        const Node& node = mNodes[size_t(index)];
        Arguments values{};
        // Arguments run from left to right and stop at the first failure, so no random number
        // behind it is drawn.
        for (size_t i = 0; i < node.count && sound; ++i)
            values[i] = Run(node.arguments[i], variables, sound);
        if (!sound) return 0;

        switch (node.kind) {
        case Kind::Number: return node.value;
        case Kind::Variable:
            if (const float* variable = std::get_if<float>(variables.Find(node.name))) return *variable;
            break;
        case Kind::Negate: return -values[0];
        case Kind::Add: return values[0] + values[1];
        case Kind::Subtract: return values[0] - values[1];
        case Kind::Multiply: return values[0] * values[1];
        case Kind::Divide: return values[0] / values[1];
        case Kind::Modulo: return glm::mod(values[0], values[1]);
        case Kind::Power: return std::pow(values[0], values[1]);
        case Kind::Random: return variables.Random(values[0], values[1]);
        case Kind::Call:
            if (node.function) return node.function->call(values);
            break;
        case Kind::Fault: break;
        }
        sound = false;
        return 0;
    }

    std::vector<Node> mNodes;
    int mRoot = 0;
    /// While it is read.
    std::string_view mRest;
};

// Each call pushes three more variables, so a caller that goes through many points needs a Scope
// to drop them.
void Variables::SetPoint(Vec3 point) {
    Set("x", point.x);
    Set("y", point.y);
    Set("z", point.z);
}

// The pointer leads into the stack, so it holds only until the next Set or the end of a Scope.
const Variables::Value* Variables::Find(std::string_view name) const {
    for (const auto& [key, value] : mStack | std::views::reverse) {
        if (key == name) return &value;
    }
    return nullptr;
}

void Variables::Seed(uint32_t seed) {
    // Neighbouring small seeds would start with nearly the same small numbers.
    constexpr uint32_t Scramble = 2654435761u;
    // The product wraps at 32 bits, and the remainder plus 1 lies between 1 and RandomModulus - 1;
    // seed 0 gives 1. A state of 0 must not occur, since multiplying would keep it at 0 for good.
    mRandomState = seed * Scramble % (RandomModulus - 1) + 1;
}

float Variables::Random(float from, float to) {
    mRandomState = uint32_t(mRandomState * RandomMultiplier % RandomModulus);
    return from + (to - from) * float(double(mRandomState) / RandomModulus);
}

std::optional<float> Variables::Evaluate(std::string_view expression) {
    auto read = mRead.find(expression);
    if (read == mRead.end()) {
        read =
            mRead.emplace(std::string(expression), std::make_shared<const Compiled>(Compiled::Read(expression))).first;
    }
    return read->second->Result(*this);
}

float Variables::Number(std::string_view expression) {
    if (const auto value = Evaluate(expression)) return *value;
    throw ParseError(expression, "a number, or an expression of known variables with a finite value");
}

Paint Variables::PaintOf(std::string_view text) {
    // Splits at the first "*": "red*n*2" is the paint "red" with its tint times the value of
    // "n*2". The texel of a named paint is kept.
    const std::string_view base = text.substr(0, text.find('*'));
    Paint paint;
    if (base.starts_with('#'))
        paint.tint = Parsed<Color>(base).ToVec4();
    else if (const Paint* named = std::get_if<Paint>(Find(base)))
        paint = *named;
    else
        throw ParseError(base, "a colour or the name of a paint");
    if (base.size() < text.size()) paint.tint *= Number(text.substr(base.size() + 1));
    return paint;
}

// The scan goes on behind each closing brace, so braces within an inserted value are not replaced
// again. An unclosed brace, an unknown name and a paint throw.
std::string Variables::Expand(std::string_view text) const {
    std::string expanded;
    for (size_t open; (open = text.find('{')) != text.npos;) {
        const size_t close = text.find('}', open);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const Value* value = close == text.npos ? nullptr : Find(name);
        if (!value || std::holds_alternative<Paint>(*value)) throw ParseError(name, "a variable with a text or number");

        expanded += text.substr(0, open);
        const float* number = std::get_if<float>(value);
        expanded += number ? fmt::format("{}", *number) : std::get<std::string>(*value);
        text.remove_prefix(close + 1);
    }
    return expanded.append(text);
}

// The order of the tests decides: several words stay a text, then comes the exact name of a
// variable of whatever type, then a paint, then an expression. With n = 3, "n" gives 3 and "n*2"
// gives 6, while a word that means nothing stays itself.
Variables::Value Variables::ValueOf(std::string_view text) {
    if (Text::Words(text).size() != 1) return std::string(text);
    if (const Value* same = Find(text)) return *same;
    if (text.starts_with('#') || std::get_if<Paint>(Find(text.substr(0, text.find('*'))))) return PaintOf(text);
    if (const auto number = Evaluate(text)) return *number;
    return std::string(text);
}

} // namespace Flint
