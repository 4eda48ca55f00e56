// The two ways the program reads its files: the file system reader the tools
// and tests use, and SDL's file streams, which the app uses so that on a
// phone the files packed in the app are found. Both must refuse the same
// files with the same words, and the loader must report the same problems
// through either.
#include <sys/stat.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_components.h"
#include "runtime/io/bounded_file.h"
#include "runtime/load/markdown_reader.h"
#include "runtime/load/screen_loader.h"
#include "runtime/load/yaml_reader.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/sdl/render/pictures.h"
#include "runtime/sdl/sdl_files.h"
#include "tests/support/app_harness.h"
#include "tests/support/png_files.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

namespace fs = std::filesystem;
using testing::make_temp_folder;
using testing::write_file;

// Puts one set of files before the file system reader and SDL's reader and holds both to the same
// outcome, bytes and words. The readers are first tried alone on small, odd and large files; then
// load_screens runs over a good folder spoiled in one way at a time, and its reports are compared
// between the two. The last tests hand the font library and the picture cache a source kept in
// memory, whose log of asked paths shows what they read and in what order.
struct Reader {
    const char* name;
    const FileSource& files;
};

// The order is relied on: the loader test compares reports[0], from the file system, with
// reports[1], from SDL.
std::vector<Reader> readers() { return {{"file system", system_files()}, {"SDL", sdl_files()}}; }

TEST(FileSources, BothReadAndRefuseTheSameFilesInTheSameWords) {
    const std::string dir = make_temp_folder("sources");
    write_file(dir + "/ten", "0123456789");
    write_file(dir + "/eleven", "0123456789A");
    write_file(dir + "/empty", "");
    // A plain open of a FIFO for reading waits until something opens it for writing, and nothing
    // here does. A reader that opened it that way would hang the test instead of failing it.
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    fs::create_directories(dir + "/folder");
    // Links are judged by what they lead to: the one to `ten` reads as a file, the one to the FIFO
    // is refused as a FIFO, and the dangling one gets the words of a missing file.
    fs::create_symlink(dir + "/ten", dir + "/link-to-ten");
    fs::create_symlink(dir + "/fifo", dir + "/link-to-fifo");
    fs::create_symlink(dir + "/nowhere", dir + "/dangling");
    write_file(dir + "/not-a-folder", "x");

    constexpr std::size_t limit = 10;
    struct Case {
        std::string path;
        FileRead read;
        std::string bytes; // what `out` holds afterwards
        std::string error;
    };
    // With a limit of 10, ten bytes are ok and eleven are too_large. That outcome leaves `error`
    // empty and keeps limit + 1 bytes in `out`, while a failed read leaves `out` empty. The
    // devices matter in opposite ways: /dev/zero has no end, and /dev/null would otherwise pass
    // for an empty file.
    const Case cases[] = {
        {dir + "/ten", FileRead::ok, "0123456789", ""},
        {dir + "/eleven", FileRead::too_large, "0123456789A", ""},
        {dir + "/empty", FileRead::ok, "", ""},
        {dir + "/link-to-ten", FileRead::ok, "0123456789", ""},
        {dir + "/missing", FileRead::failed, "", "cannot be read: No such file or directory"},
        {dir + "/dangling", FileRead::failed, "", "cannot be read: No such file or directory"},
        {dir + "/not-a-folder/x", FileRead::failed, "", "cannot be read: Not a directory"},
        {dir + "/fifo", FileRead::failed, "", "cannot be read: it is a FIFO, not a regular file"},
        {dir + "/link-to-fifo", FileRead::failed, "",
         "cannot be read: it is a FIFO, not a regular file"},
        {dir + "/folder", FileRead::failed, "",
         "cannot be read: it is a folder, not a regular file"},
        {"/dev/zero", FileRead::failed, "",
         "cannot be read: it is a character device, not a regular file"},
        {"/dev/null", FileRead::failed, "",
         "cannot be read: it is a character device, not a regular file"},
    };
    for (const Reader& reader : readers()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(reader.name) + ": " + c.path);
            // Both strings start dirty, so a reader that leaves either one untouched is caught,
            // even where the expected value is empty.
            std::string out = "left over", error = "left over";
            EXPECT_EQ(reader.files.read(c.path, limit, out, error), c.read);
            EXPECT_EQ(out, c.bytes);
            EXPECT_EQ(error, c.error);
        }
    }
}

// A file larger than the reading's chunks, cut at the limit wherever it falls.
TEST(FileSources, BothStopOneBytePastTheLimitOfALargeFile) {
    const std::string file = make_temp_folder("large") + "/big";
    std::string bytes(300 * 1024, '\0');
    // The i / 251 term keeps the pattern from repeating every 256 bytes, so a 64 KiB chunk lost or
    // doubled changes the contents: byte 0 is 0, but byte 65536 comes to 458752 + 261, which is 5
    // in the low eight bits.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    write_file(file, bytes);
    for (const Reader& reader : readers()) {
        // The file is 307200 bytes. At a limit of 307199 the limit + 1 bytes handed back are the
        // whole file, yet the answer must still be too_large; 65536 and 100000 cut in the middle,
        // on and off a power of two.
        for (const std::size_t limit : {bytes.size(), bytes.size() - 1, std::size_t{65536},
                                        std::size_t{100000}, bytes.size() + 5}) {
            SCOPED_TRACE(std::string(reader.name) + ", limit " + std::to_string(limit));
            std::string out, error;
            const FileRead read = reader.files.read(file, limit, out, error);
            if (limit >= bytes.size()) {
                EXPECT_EQ(read, FileRead::ok);
                EXPECT_TRUE(out == bytes);
            } else {
                EXPECT_EQ(read, FileRead::too_large);
                EXPECT_TRUE(out == bytes.substr(0, limit + 1)) << out.size();
            }
        }
    }
}

constexpr const char* scene_with_page_and_icon = R"yaml(elements:
  - id: App
    type: panel
    children:
      - id: Go
        type: button
        text: Go
        icon: icons/x.png
      - id: Page
        type: richtext
        content: content/page.md
)yaml";

std::string shipped_icon() {
    return testing::read_file(
        (testing::shipped_screens() / "icons" / "antenatal-care.png").string());
}

std::string screens(const std::string& name) {
    const std::string dir = make_temp_folder(name);
    write_file(dir + "/scene.yaml", scene_with_page_and_icon);
    write_file(dir + "/icons/x.png", shipped_icon());
    write_file(dir + "/content/page.md", "# A page\n\nWith words.\n");
    return dir;
}

// The loader's reports, run over each reader: every line the same, and
// each the one the file system reader gives.
TEST(FileSources, TheLoaderReportsTheSameProblemsThroughEither) {
    struct Case {
        const char* name;
        void (*spoil)(const std::string& dir);
        const char* message; // "" for a scene that loads
    };
    // Each message is looked for anywhere in the report, so some rows leave out the position. The
    // oversized files are one byte past the limits, and the messages spell the limits out:
    // changing max_bytes in either struct means changing the text here too.
    const Case cases[] = {
        {"sound", [](const std::string&) {}, ""},
        {"page missing", [](const std::string& d) { fs::remove(d + "/content/page.md"); },
         "scene.yaml:11:18: content file 'content/page.md' cannot be read: No such file or "
         "directory"},
        {"page a FIFO",
         [](const std::string& d) {
             fs::remove(d + "/content/page.md");
             mkfifo((d + "/content/page.md").c_str(), 0600);
         },
         "scene.yaml:11:18: content file 'content/page.md' cannot be read: it is a FIFO, not a "
         "regular file"},
        {"page too large",
         [](const std::string& d) {
             write_file(d + "/content/page.md", std::string(MarkdownLimits{}.max_bytes + 1, 'a'));
         },
         "content file 'content/page.md' is larger than 1048576 bytes"},
        {"icon not a picture",
         [](const std::string& d) { write_file(d + "/icons/x.png", "no picture\n"); },
         "scene.yaml:8:15: element App/Go: picture 'icons/x.png' is not a PNG file"},
        {"icon claiming too many pixels",
         [](const std::string& d) {
             // 60000 x 60000 is 3.6 billion pixels, 14.4 GB at four bytes each; the loader has to
             // refuse on the header's word, without decoding.
             write_file(d + "/icons/x.png", testing::png_claiming(60000, 60000));
         },
         "picture 'icons/x.png' is 60000 x 60000 pixels"},
        {"icon a folder",
         [](const std::string& d) {
             fs::remove(d + "/icons/x.png");
             fs::create_directories(d + "/icons/x.png");
         },
         "picture 'icons/x.png' cannot be read: it is a folder, not a regular file"},
        {"scene file a link to a device",
         [](const std::string& d) {
             fs::remove(d + "/scene.yaml");
             fs::create_symlink("/dev/zero", d + "/scene.yaml");
         },
         "scene.yaml:1:1: the scene file cannot be read: it is a character device, not a regular "
         "file"},
        {"scene file too large",
         [](const std::string& d) {
             write_file(d + "/scene.yaml", std::string(YamlReadLimits{}.max_bytes + 1, '#'));
         },
         "scene.yaml:1:1: the scene file is larger than 4194304 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> reports;
        for (const Reader& reader : readers()) {
            SCOPED_TRACE(reader.name);
            // Made anew for each reader, since spoiling changes the folder for good.
            const std::string dir = screens("loader");
            c.spoil(dir);
            const LoadResult loaded =
                load_screens(dir, app_components(), PictureCheck::header, reader.files);
            std::string report;
            for (const LoadError& e : loaded.errors) {
                std::string line = e.format();
                // The folders differ between the runs; what follows them may not.
                if (line.starts_with(dir)) line.erase(0, dir.size());
                report += line + "\n";
            }
            if (*c.message == '\0') {
                EXPECT_TRUE(loaded.ok()) << report;
                // Asserted before Page is taken at index 2. A failure here leaves the test at
                // once, so reports[1] below is not reached with one entry.
                ASSERT_EQ(loaded.scene.elements.size(), 3u);
                EXPECT_FALSE(loaded.scene.elements[2].content.document().blocks.empty());
            } else {
                EXPECT_NE(report.find(c.message), std::string::npos) << report;
            }
            reports.push_back(report);
        }
        // Compares the whole reports, so a further line from just one reader fails even when the
        // expected message is in both.
        EXPECT_EQ(reports[0], reports[1]);
    }
}

// A source that holds files in memory under names the file system does not
// have, as an app's package does.
class PackedFiles final : public FileSource {
public:
    std::map<std::string, std::string> files;
    // Each path in the order it was asked for, misses included; mutable because read() is const.
    mutable std::vector<std::string> asked;

    FileRead read(const fs::path& path, std::size_t max_bytes, std::string& out,
                  std::string& error) const override {
        asked.push_back(path.string());
        const auto it = files.find(path.string());
        if (it == files.end()) {
            error = "cannot be read: No such file or directory";
            return FileRead::failed;
        }
        // Keeps the readers' rule of at most one byte past the limit: with max_bytes 10, eleven
        // bytes come back whole as too_large and ten as ok.
        out = it->second.substr(0, max_bytes + 1);
        return it->second.size() > max_bytes ? FileRead::too_large : FileRead::ok;
    }
};

class PackedDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        // IMG_Init returns the formats that are ready, so the PNG bit is picked out; 0 means PNG
        // files cannot be decoded.
        ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0);
    }
    void TearDown() override {
        IMG_Quit();
        TTF_Quit();
    }
};

TEST_F(PackedDrawing, FontsOpenFromTheSourceTheyAreGiven) {
    PackedFiles packed;
    for (const auto& entry : fs::directory_iterator(default_font_folder()))
        packed.files["packed/fonts/" + entry.path().filename().string()] =
            testing::read_file(entry.path().string());
    FontLibrary from_disk(default_font_folder(), system_files());
    FontLibrary from_package("packed/fonts", packed);
    // Checked before any text is measured: the four faces are read while the library is being
    // built.
    EXPECT_EQ(packed.asked.size(), 4u) << "each face read once";
    for (const bool bold : {false, true}) {
        for (const bool italic : {false, true}) {
            FontFace face;
            face.weight = bold ? FontWeight::bold : FontWeight::regular;
            face.italic = italic;
            const float disk = from_disk.width("Antenatal appointments", face);
            // Rules out two libraries agreeing on a width of zero. Exact equality of floats can be
            // asked for below because both measure the same font bytes.
            EXPECT_GT(disk, 0);
            EXPECT_EQ(from_package.width("Antenatal appointments", face), disk);
            EXPECT_EQ(from_package.line_height(face), from_disk.line_height(face));
        }
    }
    // A face the source does not have stops the library, naming it and why.
    packed.files.erase("packed/fonts/NotoSans-BoldItalic.ttf");
    try {
        FontLibrary broken("packed/fonts", packed);
        ADD_FAILURE() << "opened without its bold italic face";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "packed/fonts/NotoSans-BoldItalic.ttf: the font file cannot be "
                               "read: No such file or directory");
    }
    // An empty file reads as ok with no bytes, so here the refusal has to come from opening the
    // font, not from the source.
    packed.files["packed/fonts/NotoSans-BoldItalic.ttf"] = "";
    EXPECT_THROW(FontLibrary("packed/fonts", packed), std::runtime_error);
}

TEST_F(PackedDrawing, PicturesAreDecodedFromTheSourceTheyAreGiven) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner block ends the cache, with the textures it holds, before the renderer they
        // belong to is destroyed.
        const std::string icon = shipped_icon();
        SDL_Surface* real = IMG_Load(
            (testing::shipped_screens() / "icons" / "antenatal-care.png").string().c_str());
        ASSERT_NE(real, nullptr);
        PackedFiles packed;
        packed.files["packed/icon.png"] = icon;
        packed.files["packed/lying.png"] = testing::png_claiming(60000, 60000);
        PictureCache pictures(renderer, packed);
        int w = 0, h = 0;
        ASSERT_TRUE(pictures.size_of("packed/icon.png", w, h));
        EXPECT_EQ(w, real->w);
        EXPECT_EQ(h, real->h);
        EXPECT_NE(pictures.at_size("packed/icon.png", 32, 32), nullptr);
        EXPECT_FALSE(pictures.size_of("packed/lying.png", w, h)) << "decoded past the budget";
        EXPECT_FALSE(pictures.size_of("packed/missing.png", w, h));
        // Asked once each for a size (sizes and refusals are kept), and for
        // the drawing the copy at that size beside it (none here), then the
        // file's pixels.
        pictures.size_of("packed/icon.png", w, h);
        // The first size_of gives the first entry, at_size the next two, the lying and the missing
        // picture one each, and the last size_of none.
        EXPECT_EQ(packed.asked, (std::vector<std::string>{"packed/icon.png", "packed/32/icon.png",
                                                          "packed/icon.png", "packed/lying.png",
                                                          "packed/missing.png"}));
        SDL_FreeSurface(real);
    }
    // The renderer goes first because it draws into the surface's pixels.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

} // namespace
} // namespace cradle
