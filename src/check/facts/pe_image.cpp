#include "check/facts/pe_image.h"

#include <cstdint>
#include <optional>

namespace {

// Little-endian reads that treat every offset as untrusted: a read past the end is absent, never 0.
std::optional<uint32_t> Read(const std::string& bytes, size_t at, size_t width)
{
    if (at > bytes.size() || width > bytes.size() - at)
        return std::nullopt;
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

struct Section {
    uint32_t address, size, fileOffset, fileSize;
};

// The file offset of an address in the loaded image; absent when no section holds it in the file.
std::optional<size_t> FileOffset(const std::vector<Section>& sections, std::optional<uint32_t> address)
{
    if (!address)
        return std::nullopt;
    for (const Section& s : sections)
        if (*address >= s.address && *address - s.address < s.fileSize)
            return static_cast<size_t>(s.fileOffset) + (*address - s.address);
    return std::nullopt;
}

// A name that ends within the file; absent when it runs past the end or starts outside it.
std::optional<std::string> Name(const std::string& bytes, std::optional<size_t> at)
{
    if (!at || *at >= bytes.size())
        return std::nullopt;
    const size_t end = bytes.find('\0', *at);
    if (end == std::string::npos)
        return std::nullopt;
    return bytes.substr(*at, std::min<size_t>(end - *at, 256));
}

}  // namespace

ImageFacts ReadImage(const std::string& bytes)
{
    constexpr uint16_t I386 = 0x14C, Pe32 = 0x10B;
    ImageFacts facts;
    if (Read(bytes, 0, 2) != 0x5A4Du)  // "MZ"
        return facts;
    const std::optional<uint32_t> pe = Read(bytes, 0x3C, 4);
    if (!pe || Read(bytes, *pe, 4) != 0x4550u)  // "PE\0\0"
        return facts;
    const size_t fileHeader = size_t{*pe} + 4, optional = fileHeader + 20;
    if (Read(bytes, fileHeader, 2) != I386 || Read(bytes, optional, 2) != Pe32) {
        facts.kind = ImageKind::Not32Bit;
        return facts;
    }
    facts.kind = ImageKind::Dll32;

    const uint32_t sectionCount = Read(bytes, fileHeader + 2, 2).value_or(0);
    const size_t sectionTable = optional + Read(bytes, fileHeader + 16, 2).value_or(0);
    facts.damaged = sectionTable > bytes.size();  // the optional header runs past the end
    std::vector<Section> sections;
    for (uint32_t i = 0; i < sectionCount && i < 96; ++i) {
        const size_t at = sectionTable + 40 * i;
        const auto address = Read(bytes, at + 12, 4), size = Read(bytes, at + 8, 4), offset = Read(bytes, at + 20, 4),
                   fileSize = Read(bytes, at + 16, 4);
        if (!address || !size || !offset || !fileSize) {
            facts.damaged = true;  // the table runs past the end
            break;
        }
        // The loader maps each section's bytes from the file: a file cut short lacks some of them.
        facts.damaged |= *fileSize > 0 && (*offset > bytes.size() || *fileSize > bytes.size() - *offset);
        sections.push_back({*address, *size, *offset, *fileSize});
    }
    if (Read(bytes, optional + 92, 4).value_or(0) < 1)  // no data directories
        return facts;
    const std::optional<size_t> directory = FileOffset(sections, Read(bytes, optional + 96, 4));
    if (!directory)
        return facts;
    const uint32_t nameCount = Read(bytes, *directory + 24, 4).value_or(0);
    const std::optional<size_t> names = FileOffset(sections, Read(bytes, *directory + 32, 4));
    for (uint32_t i = 0; names && i < nameCount && i < 65536; ++i) {
        const std::optional<uint32_t> pointer = Read(bytes, *names + 4 * size_t{i}, 4);
        if (!pointer)
            break;  // the name table runs past the end
        if (const std::optional<std::string> name = Name(bytes, FileOffset(sections, pointer)))
            facts.exports.push_back(*name);
    }
    return facts;
}
