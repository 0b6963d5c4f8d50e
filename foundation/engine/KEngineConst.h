#pragma once

#include "engine/render/PropertyId.h"

namespace KestLib::Engine {

/// The shader properties that the game sets by name, resolved once.
struct KEngineConst {
    /// Textures start at the bottom, as the screen does.
    static constexpr bool UVStartAtTop = false;

    static inline const Flint::PropertyId Property_MainTex{"_MainTex"};
    static inline const Flint::PropertyId Property_Alpha{"_Alpha"};
    static inline const Flint::PropertyId Property_Color{"_Color"};
    static inline const Flint::PropertyId Property_TimeRate{"TimeRate"};
    static inline const Flint::PropertyId Property_Param{"Param"};
    static inline const Flint::PropertyId Property_Param2{"Param2"};
    static inline const Flint::PropertyId Property_ColorTint{"ColorTint"};
    static inline const Flint::PropertyId Property_PrevTexture{"PrevTexture"};
    static inline const Flint::PropertyId Property_PivotUV{"PivotUV"};
    static inline const Flint::PropertyId Property_ProjectionMatrix{"ProjectionMatrix"};
    static inline const Flint::PropertyId Property_ProjectionColor{"ProjectionColor"};

    /// Marks the point of start-up by which the properties are resolved.
    static void Touch() {}
    static bool IsUVStartAtTop() { return UVStartAtTop; }
};

} // namespace KestLib::Engine
