/*
 * Brackets drawing into a texture, and lends textures out by size. A start without a parent sets
 * the target, clears it and sets the viewport, and the matching finish releases the target. With a
 * parent, start and finish only move the parent's count, so the parent's target and viewport stay
 * in force. The pool keeps its textures in a static multimap, where a flag on each entry tells
 * whether it is lent out.
 */
#include "foundation/engine/KRenderTexture.h"

#include "engine/render/Graphics.h"

namespace KestLib::Engine {

using namespace Flint;

// The parameter is moved from first, so size and depth are read through mTexture, which is
// declared before the members that need it.
KRenderTexture::KRenderTexture(std::shared_ptr<RenderTexture> texture, Color clearColor)
    : mTexture(std::move(texture)),
      mViewport(Rect::FromCorners({}, Vec2(mTexture->Width(), mTexture->Height()))),
      mClearColor(clearColor),
      mDepth(mTexture->HasDepth()) {}

KRenderTexture KRenderTexture::Create(int width, int height, bool depth, Color clearColor) {
    return From(std::make_shared<RenderTexture>(width, height, RenderTexture::Options{.Depth = depth}), clearColor);
}

KRenderTexture KRenderTexture::From(std::shared_ptr<RenderTexture> rtt, Color clearColor) {
    return {std::move(rtt), clearColor};
}

void KRenderTexture::StartRender() {
    if (mRenderingStarted) throw std::logic_error("the texture is already being rendered");
    if (mParent) {
        if (!mParent->mRenderingStarted)
            throw std::logic_error("Parent are not in active. Call StartRender on parent first");
        ++mParent->mActiveChildren;
    } else {
        Graphics::SetTarget(mTexture);
        Graphics::Clear(mClearColor, mDepth);
        Graphics::SetViewport(mViewport);
        mActiveChildren = 0;
    }
    mRenderingStarted = true;
}

void KRenderTexture::FinishRender() {
    if (!mRenderingStarted) throw std::logic_error("the texture is not being rendered");
    if (mParent) {
        if (!mParent->mRenderingStarted || mParent->mActiveChildren == 0)
            throw std::logic_error("the parent does not count this region as being rendered");
        --mParent->mActiveChildren;
    } else {
        // Checked before anything changes, so after a throw the texture is still being rendered.
        if (mActiveChildren > 0) throw std::logic_error("There are active children in rendering. Finish them first.");
        mTexture->DiscardContents(/*color=*/false, mDepth);
        Graphics::SetTarget(nullptr);
    }
    mRenderingStarted = false;
}

std::shared_ptr<RenderTexture> KRenderTexturePool::Get(int width, int height) {
    // Sizes share a key unless height stays below 65536: 256 by 128 gives 16777216 + 128 =
    // 16777344.
    for (auto [entry, end] = mItems.equal_range(Hash(width, height)); entry != end; ++entry) {
        Item& item = entry->second;
        // Marks the entry as lent and skips it if it already was, in one step.
        if (std::exchange(item.InActive, true)) continue;
        item.Texture->DiscardContents();
        return item.Texture;
    }
    const auto texture = std::make_shared<RenderTexture>(width, height, RenderTexture::Options{.Depth = true});
    mItems.emplace(Hash(width, height), Item{true, texture});
    return texture;
}

void KRenderTexturePool::Release(const RenderTexture& rtt) {
    for (auto [entry, end] = mItems.equal_range(Hash(rtt)); entry != end; ++entry) {
        Item& item = entry->second;
        // The pointer is compared first, so the flags of other textures of the same size are left
        // alone.
        if (item.Texture.get() == &rtt && !std::exchange(item.InActive, false))
            throw std::logic_error("Not active texture returned");
    }
}

} // namespace KestLib::Engine
