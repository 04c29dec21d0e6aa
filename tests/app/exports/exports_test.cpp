// The names that outside libraries (the media library, the runtimes, the ambient-light users)
// resolve in the running program must be defined in tvgui's dynamic symbol table: an export
// that sits in an archive member nothing references is silently left out of the program.
#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// Defined global and weak names of an ELF64 file's .dynsym.
std::set<std::string> DynamicSymbols(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::set<std::string> names;
    if (file.size() < sizeof(Elf64_Ehdr) || std::memcmp(file.data(), ELFMAG, SELFMAG) != 0 ||
        file[EI_CLASS] != ELFCLASS64)
        return names;
    auto at = [&](uint64_t off, uint64_t len) { return off <= file.size() && len <= file.size() - off; };
    Elf64_Ehdr eh;
    std::memcpy(&eh, file.data(), sizeof eh);
    if (eh.e_shentsize != sizeof(Elf64_Shdr) || !at(eh.e_shoff, uint64_t(eh.e_shnum) * sizeof(Elf64_Shdr)))
        return names;
    std::vector<Elf64_Shdr> sections(eh.e_shnum);
    std::memcpy(sections.data(), file.data() + eh.e_shoff, sections.size() * sizeof(Elf64_Shdr));
    for (const Elf64_Shdr& sh : sections) {
        if (sh.sh_type != SHT_DYNSYM || sh.sh_link >= sections.size() || !at(sh.sh_offset, sh.sh_size))
            continue;
        const Elf64_Shdr& strtab = sections[sh.sh_link];
        if (!at(strtab.sh_offset, strtab.sh_size))
            continue;
        for (uint64_t off = 0; off + sizeof(Elf64_Sym) <= sh.sh_size; off += sizeof(Elf64_Sym)) {
            Elf64_Sym sym;
            std::memcpy(&sym, file.data() + sh.sh_offset + off, sizeof sym);
            const int bind = ELF64_ST_BIND(sym.st_info);
            if (sym.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK) ||
                sym.st_name >= strtab.sh_size)
                continue;
            const char* name = file.data() + strtab.sh_offset + sym.st_name;
            names.insert(std::string(name, strnlen(name, strtab.sh_size - sym.st_name)));
        }
    }
    return names;
}

TEST(ProgramExportsTest, EveryExportedNameIsInTheDynamicSymbolTable) {
    const std::set<std::string> symbols = DynamicSymbols(TVGUI_PROGRAM);
    ASSERT_FALSE(symbols.empty()) << "no dynamic symbols read from " << TVGUI_PROGRAM;
    const char* const exported[] = {
        // GUI runtime
        "JqNewObjectIndirect",
        "JqCastObject",
        "JqLockObject",
        "JqUnlockObject",
        "JqReclaimMemory",
        "JqNewString",
        "JqNewStringAnsi",
        "JqRetainString",
        "JqGetStringLength",
        "JqStringToAnsi",
        // class library: group call entries and class tables
        "CoreGroup__DispatchEvent",
        "CoreGroup__Broadcast",
        "__vmt_CoreEvent",
        "__vmt_CoreKeyEvent",
        "__vmt_CoreRoot",
        "__vmt_ResourcesBitmap",
        // graphics engine
        "GenDoneDisplay",
        "GenConvertDisplay",
        "GenDoneGlyphCache",
        // application frame
        "rootObject",
        "g_zelk_mutex",
        "g_dfb",
        "update_time",
        "buildversion",
        "jq_WakeUp",
        // event classes and their initialisers
        "__vmt_EventsStatusEvent",
        "__vmt_EventsDMRStatusEvent",
        "__vmt_MainAppExtKeyEvent",
        "EventsStatusEvent__Initialize",
        "EventsDMRStatusEvent__Initialize",
        "MainAppExtKeyEvent__Initialize3",
        // media module: context word, class tables, factories, row services, initialisers
        "globalKvo",
        "__vmt_ListWidgetsDataItem",
        "__vmt_ListWidgetsDataSource",
        "__vmt_MediaDataItem",
        "__vmt_MediaMediaDataItem",
        "__vmt_MediaMusicDataItem",
        "__vmt_MediaPictureDataItem",
        "__vmt_MediaVideoDataItem",
        "__vmt_MediaUsbRootDataItem",
        "__vmt_MediaServerRootDataItem",
        "__vmt_MediaOpticalRootDataItem",
        "__vmt_MediaPlaylistRootDataItem",
        "__vmt_MediaDmcRootDataItem",
        "__vmt_MediaDataItemList",
        "__vmt_MediaContainerDataSource",
        "__vmt_MediaRootDataSource",
        "__vmt_MediaMusicMetadata",
        "__vmt_MediaPictureMetadata",
        "__vmt_MediaDataItemListEvent",
        "__vmt_MediaMetadataEvent",
        "__vmt_MediaPictureEvent",
        "__vmt_MediaServerEvent",
        "__vmt_MediaNetworkEvent",
        "__vmt_MessageDialogsMediaEvent",
        "__vmt_MessageDialogsMediaInvalidFileFormatDialog",
        "__vmt_MessageDialogsMediaNotSuppAudioCodecDialog",
        "__vmt_MessageDialogsMediaNotSuppAudioSampDialog",
        "__vmt_MessageDialogsMediaNotSuppAudioBitRateDialog",
        "MediaRootDataSource_CreateRoot",
        "MediaContainerDataSource_CreateContainer",
        "MediaContainerDataSource_CreateItem",
        "MediaContainerDataSource_OnGetCount",
        "MediaContainerDataSource_GetItemAtAbsolute",
        "MediaDmcRootDataItem_Initialize",
        "MediaMediaDataItem_CreateMetadata",
        "MediaMusicMetadata_Initialize",
        "MediaPictureMetadata_Initialize",
        "MediaPictureDataItem_SetPictureInfo",
        "MediaPictureDataItem_OnSetPictureState",
        "MediaDataItem_CreateThumb",
        "MediaDataItem_DestroyThumb",
        "MediaDataItem_OnSetThumbState",
        "MediaDataItem__OnGetThumb",
        "MediaDataItemListEvent__Initialize",
        "MediaMetadataEvent__Initialize",
        "MediaPictureEvent__Initialize",
        "MediaServerEvent__Initialize",
        "MediaNetworkEvent__Initialize",
        "MessageDialogsMediaEvent__Initialize",
        "MediaDataItemList_SetResult",
        "MediaDataItemList_SetOwner",
        "MediaDataSource_GetParent",
        "MediaDataItem_GetHandle",
        "MediaDataItem_GetUri",
        "MediaPictureDataItem_GetTarget",
        "MediaPictureDataItem_GetRotation",
        "EventsDMRStatusEvent_SetDataItem",
        // ambient-light adjustment
        "HGL_Utility_Lumisense_Init",
        "HGL_Utility_Lumisense_Start",
        "HGL_Utility_Lumisense_Stop",
        "HGL_Utility_Lumisense_Terminate",
        "HGL_Utility_Lumisense_ForceApply",
        "HGL_Utility_PrintLumisenseData",
        "HGL_GetLumisenseControl",
        "HGL_GetLumisenseData",
        "HGL_ApplyLumisenseData",
        "HGL_Utility_CreateGamma",
    };
    for (const char* name : exported)
        EXPECT_TRUE(symbols.count(name)) << name << " is not exported by tvgui";
}

} // namespace
