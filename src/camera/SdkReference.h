#pragma once
// Owns one reference handed out by the camera SDK and releases it on every
// way out of the scope that asked for it.

#include "sdk/CameraSdk.h"

template <typename Ref>
class SdkReference
{
public:
    SdkReference() = default;
    ~SdkReference()
    {
        if (m_ref)
            EdsRelease(m_ref);
    }
    SdkReference(const SdkReference&) = delete;
    SdkReference& operator=(const SdkReference&) = delete;

    Ref* Out() { return &m_ref; }
    Ref Get() const { return m_ref; }

private:
    Ref m_ref = nullptr;
};
