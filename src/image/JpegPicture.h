#pragma once
// An RGB picture in one malloc'd buffer: 3 bytes a pixel (red, green, blue),
// rows top to bottom without padding. malloc, so that wxImage can take the
// buffer over without a copy.

#include <cstddef>
#include <cstdlib>
#include <utility>

class RgbPicture
{
public:
    RgbPicture() = default;
    // Takes over `pixels`, which must come from malloc.
    RgbPicture(unsigned char* pixels, int width, int height)
        : m_pixels(pixels), m_width(width), m_height(height) {}
    ~RgbPicture() { std::free(m_pixels); }

    RgbPicture(RgbPicture&& other) noexcept { *this = std::move(other); }
    RgbPicture& operator=(RgbPicture&& other) noexcept
    {
        if (this != &other) {
            std::free(m_pixels);
            m_pixels = std::exchange(other.m_pixels, nullptr);
            m_width = std::exchange(other.m_width, 0);
            m_height = std::exchange(other.m_height, 0);
        }
        return *this;
    }
    RgbPicture(const RgbPicture&) = delete;
    RgbPicture& operator=(const RgbPicture&) = delete;

    // An uninitialised picture; not IsOk() when memory ran out.
    static RgbPicture Allocate(int width, int height)
    {
        unsigned char* pixels = static_cast<unsigned char*>(std::malloc(ByteSize(width, height)));
        return pixels ? RgbPicture(pixels, width, height) : RgbPicture();
    }
    static size_t ByteSize(int width, int height) { return size_t(width) * size_t(height) * 3; }

    bool IsOk() const { return m_pixels != nullptr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    unsigned char* Pixels() { return m_pixels; }
    const unsigned char* Pixels() const { return m_pixels; }
    const unsigned char* Pixel(int x, int y) const { return m_pixels + (size_t(y) * m_width + x) * 3; }

    // The picture now covers only the first width x height pixels of its buffer.
    void Shrink(int width, int height) { m_width = width; m_height = height; }
    // Hands the buffer over (to free() or a wxImage) and leaves this empty.
    unsigned char* Release()
    {
        m_width = m_height = 0;
        return std::exchange(m_pixels, nullptr);
    }

private:
    unsigned char* m_pixels = nullptr;
    int m_width = 0;
    int m_height = 0;
};
