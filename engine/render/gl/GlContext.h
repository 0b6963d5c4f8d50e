#pragma once

/// The one OpenGL ES 3 context that the process draws with: the window's, or else a hidden one made on first need.
namespace Flint::GlContext {

/// Draws with the context that the caller has made current, from now on.
void UseCurrent();

/// Makes sure of a context. Throws an error of one plain sentence when the machine cannot give one.
void Require();

} // namespace Flint::GlContext
