/*
 * Decides from a file's raw bytes whether it is a 32-bit Windows image and, if so, lists the names
 * it exports. The headers are walked in order, each found through an offset read from the one
 * before, and all of them through one bounds-checked reader, so a file cut short yields zeros.
 * Addresses of the loaded image become file offsets through the section table, which must
 * therefore be read before the export directory.
 */
#include "check/pe_image.h"

#include <cstdint>

namespace {

// Little-endian reads that treat every offset as untrusted: past the end reads as 0.
uint32_t Read(const std::string& bytes, size_t at, size_t width)
{
    uint32_t value = 0;
    // The width is compared with what is left after at, because at + width could wrap around for a
    // huge offset.
    if (at > bytes.size() || width > bytes.size() - at)
        return 0;
    // The lowest byte comes first: the bytes 4D 5A read as 0x5A4D.
    for (size_t i = 0; i < width; ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

struct Section {
    uint32_t address, size, fileOffset, fileSize;
};

// The file offset of an address in the loaded image, or 0 when no section holds it.
size_t FileOffset(const std::vector<Section>& sections, uint32_t address)
{
    for (const Section& s : sections) {
        const uint32_t extent = s.size > s.fileSize ? s.size : s.fileSize;
        // With a section at address 0x2000, file offset 0x600 and enough file bytes, address
        // 0x2010 gives 0x610. An address past fileSize has no bytes in the file.
        if (address >= s.address && address - s.address < extent && address - s.address < s.fileSize)
            return static_cast<size_t>(s.fileOffset) + (address - s.address);
    }
    return 0;
}

std::string Name(const std::string& bytes, size_t at)
{
    std::string name;
    // Offset 0 is FileOffset's "not found" and gives an empty name; the 256 limit ends a name that
    // has no closing zero.
    while (at != 0 && at < bytes.size() && bytes[at] != '\0' && name.size() < 256)
        name += bytes[at++];
    return name;
}

}  // namespace

ImageFacts ReadImage(const std::string& bytes)
{
    constexpr uint16_t I386 = 0x14C, Pe32 = 0x10B;
    ImageFacts facts;
    if (Read(bytes, 0, 2) != 0x5A4D)  // "MZ"
        return facts;
    const size_t pe = Read(bytes, 0x3C, 4);
    if (Read(bytes, pe, 4) != 0x4550)  // "PE\0\0"
        return facts;
    const size_t fileHeader = pe + 4, optional = fileHeader + 20;
    const uint32_t machine = Read(bytes, fileHeader, 2);
    if (machine != I386 || Read(bytes, optional, 2) != Pe32) {
        facts.kind = ImageKind::Not32Bit;
        return facts;
    }
    // The early returns below keep this kind and leave the export list empty.
    facts.kind = ImageKind::Dll32;

    const uint32_t sectionCount = Read(bytes, fileHeader + 2, 2);
    const size_t sectionTable = optional + Read(bytes, fileHeader + 16, 2);
    std::vector<Section> sections;
    for (uint32_t i = 0; i < sectionCount && i < 96; ++i) {
        const size_t at = sectionTable + 40 * i;
        sections.push_back({Read(bytes, at + 12, 4), Read(bytes, at + 8, 4), Read(bytes, at + 20, 4),
                            Read(bytes, at + 16, 4)});
    }
    if (Read(bytes, optional + 92, 4) < 1)  // no data directories
        return facts;
    const size_t directory = FileOffset(sections, Read(bytes, optional + 96, 4));
    if (directory == 0)
        return facts;
    const uint32_t nameCount = Read(bytes, directory + 24, 4);
    const size_t names = FileOffset(sections, Read(bytes, directory + 32, 4));
    for (uint32_t i = 0; names != 0 && i < nameCount && i < 65536; ++i)
        facts.exports.push_back(Name(bytes, FileOffset(sections, Read(bytes, names + 4 * i, 4))));
    return facts;
}
