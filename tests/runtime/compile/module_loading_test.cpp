/*
 * Tests how modules load from source and from compiled images, using a fake image reader that is
 * registered for each test. Bytes count as an image when they start with qob and end with boq, and
 * loading one stores the bytes in imageBytes and returns an empty module named image. The fixture
 * sets imageBytes to "none" before each test and unregisters the reader afterwards, so "none"
 * means no image was loaded. Other tests cover where modules join the circle after their anchor,
 * what failures raise, and how use and FindModuleFile resolve file names.
 */
#include "runtime/compile/image_loader.h"
#include "runtime/compile/module_search.h"
#include "compile_fixture.h"
#include "platform/filesystem.h"
#include "platform/paths.h"

using namespace runtime;

namespace {

// Stands in for the image reader: an image is "qob" + payload + "boq".
std::string imageBytes;

// The size of at least 6 keeps the tag and trailer from overlapping, so "qobboq" is the smallest
// image.
bool HoldsFakeImage(std::string_view bytes) {
  return bytes.size() >= 6 && bytes.substr(0, 3) == "qob" && bytes.substr(bytes.size() - 3) == "boq";
}

// Keeps the bytes for the test to inspect and returns a parentless module whose file name
// FindLoaded can later match.
CModule* LoadFakeImage(std::string bytes) {
  imageBytes = std::move(bytes);
  auto* module = new CModule(nullptr);
  module->SetFileName(QT("image"));
  return module;
}

class ModuleLoading : public CompileTest {
protected:
  void SetUp() override {
    CompileTest::SetUp();
    imageBytes = "none";
    RegisterImageLoader({&HoldsFakeImage, &LoadFakeImage});
  }
  void TearDown() override {
    RegisterImageLoader({nullptr, nullptr});
    CompileTest::TearDown();
  }
};

}  // namespace

// The text ends in the trailer but does not start with the tag, so it compiles as source and the
// reader is never called.
TEST_F(ModuleLoading, ATextEndingInTheTrailerTagIsSource) {
  CModule* module = Compile("?. \"source\"; // boq");
  EXPECT_EQ(Output(module), "source\r\n");
  EXPECT_EQ(imageBytes, "none");
}

// The length is given explicitly because the bytes contain a zero. The loader must receive all 12
// raw bytes unchanged.
TEST_F(ModuleLoading, AnImageIsKnownByItsRawBytesWhateverTheFileIsCalled) {
  // A UTF-16 mark at the start: decoding the bytes as text would mangle them.
  const std::string image("qob\xFF\xFE\x00\x80\x0D\x0A" "boq", 12);
  WriteFile(u"image.qel", image);
  LoadFile(u"image.qel");
  EXPECT_EQ(imageBytes, image);
}

// These extensions, in any letter case, go to the image reader even though "?. 1;" has neither
// tag.
TEST_F(ModuleLoading, ImageExtensionsNeedNoTrailer) {
  for (const char16_t* name : {u"a.qob", u"b.QEX", u"c.exe", u"d.Dll"}) {
    WriteFile(name, "?. 1;");
    imageBytes = "none";
    LoadFile(name);
    EXPECT_EQ(imageBytes, "?. 1;") << Utf8(name);
  }
}

// The image goes right after its anchor and can be found by the name the reader gave it.
TEST_F(ModuleLoading, AnImageJoinsTheListAfterItsAnchor) {
  CModule* anchor = Compile("");
  WriteFile(u"a.qob", "");
  CModule* image = Keep(LoadModuleFile(TextFromUtf16(Path(u"a.qob")), anchor, &NewListingCompiler));
  EXPECT_EQ(anchor->Next(), image);
  EXPECT_EQ(anchor->FindLoaded(QT("image")), image);
}

// Unregistering the reader inside the test leaves image files with nothing to load them.
TEST_F(ModuleLoading, WithoutAnImageReaderAnImageFileIsAClearError) {
  RegisterImageLoader({nullptr, nullptr});
  WriteFile(u"a.qob", "qob boq");
  EXPECT_EQ(ErrorOf([&] { LoadFile(u"a.qob"); }), "Compiled images cannot be loaded: no image reader is linked in");
}

// Only the start of the message is checked, since the rest depends on the path.
TEST_F(ModuleLoading, AMissingFileRaisesTheOpenFailure) {
  EXPECT_EQ(ErrorOf([&] { LoadFile(u"missing.qel"); }).substr(0, 6), "Open \"");
}

// A new module goes right after its anchor.
TEST_F(ModuleLoading, CompiledModulesJoinTheCircleAfterTheirAnchor) {
  // Each new module is inserted right after a, so the one loaded last comes first: a, c, b, then
  // back to a.
  CModule* a = Compile("");
  CModule* b = Keep(LoadModule(QT(""), &NewListingCompiler, a, {}));
  CModule* c = Keep(LoadModule(QT(""), &NewListingCompiler, a, {}));
  EXPECT_EQ(a->Next(), c);
  EXPECT_EQ(c->Next(), b);
  EXPECT_EQ(b->Next(), a);
}

// bad.qel and uses_bad.qel use each other. After "Missing not found", the anchor's Next is the
// anchor itself, so neither module stays in the circle.
TEST_F(ModuleLoading, AModuleThatFailsToCompileLeavesTheCircle) {
  CModule* anchor = Compile("");
  WriteFile(u"bad.qel", "use \"uses_bad.qel\"; class D = Missing() end class;");
  WriteFile(u"uses_bad.qel", "use \"bad.qel\";");
  const Text path = TextFromUtf16(Path(u"bad.qel"));
  EXPECT_EQ(ErrorOf([&] { Keep(LoadModuleFile(path, anchor, &NewListingCompiler)); }), "Missing not found");
  EXPECT_EQ(anchor->Next(), anchor);
}

// A module is found again by its path as the file system compares paths:
// natively two files may differ in the case of a letter alone.
TEST_F(ModuleLoading, ModulesOfPathsThatDifferInCaseAloneAreTwoNatively) {
  WriteFile(u"lower.qel", "?. \"lower\";");
  WriteFile(u"main.qel", "use \"lower.qel\"; use \"LOWER.qel\";");
#ifdef _WIN32
  EXPECT_EQ(Output(LoadFile(u"main.qel")), "lower\r\n");
#else
  WriteFile(u"LOWER.qel", "?. \"upper\";");
  EXPECT_EQ(Output(LoadFile(u"main.qel")), "lower\r\nupper\r\n");
#endif
}

// A relative name resolves beside the importing module even when no such file exists. An absolute
// name comes back unchanged.
TEST_F(ModuleLoading, UseSearchesBesideTheImportingModuleAndKeepsAbsoluteNames) {
  WriteFile(u"main.qel", "");
  WriteFile(u"near.qel", "");
  CModule* main = LoadFile(u"main.qel");
  const Text folder = FolderOf(main->FileName());
  EXPECT_EQ(FindModuleFile(QT("near.qel"), main), folder + QT("near.qel"));
  EXPECT_EQ(FindModuleFile(QT("nowhere.qel"), main), folder + QT("nowhere.qel"));
  const Text absolute = folder + QT("absent/x.qel");
  EXPECT_EQ(FindModuleFile(absolute, main), absolute);
}

// With the current folder at the root, a here.qel there is taken before the one beside the
// importer in sub, and it comes back as the bare name. The folder is restored before the check.
TEST_F(ModuleLoading, AFileInTheCurrentFolderIsTakenByItsName) {
  WriteFile(u"here.qel", "");
  ASSERT_TRUE(platform::FolderCreate(Path(u"sub")));
  WriteFile(u"sub\\here.qel", "");
  const std::u16string previous = platform::CurrentFolder();
  ASSERT_TRUE(platform::SetCurrentFolder(root_));
  CModule* importing = LoadFile(u"sub\\here.qel");
  const Text found = FindModuleFile(QT("here.qel"), importing);
  platform::SetCurrentFolder(previous);
  EXPECT_EQ(found, QT("here.qel"));
}
