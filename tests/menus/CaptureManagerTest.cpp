/*
 * Tests the tool that photographs each fighter model in each of its skins and writes the pictures
 * as PNG files. The fixture builds a small scene with a camera, a texture and three models, and a
 * resource provider that serves the fighter table and plain coloured materials. A run looks up
 * each model's fighter by id, applies its skins one after another, renders, and saves under a name
 * made from model and skin. Further tests take single steps of that path: applying a skin,
 * rendering, and naming.
 */
#include "data/ConfigFighter.h"
#include "data/MaterialAsset.h"
#include "data/SkinnedMeshRenderer.h"
#include "engine/anim/Animator.h"
#include "engine/media/PngWriter.h"
#include "engine/media/RenderTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "menus/CaptureHeroItem.h"
#include "menus/CaptureManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace {

// Binary mode keeps the bytes as they are, so that pictures can be compared exactly. A file that
// cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes a skin with one material part. "Body" is the name that AddModel gives to the mesh object,
// and the material is a key of the colour table in SetUp.
SkinItem Skin(const std::string& material, bool isEvent) {
    SkinItem skin;
    skin.Name = material;
    skin.IsEventSkin = isEvent;
    skin.changeAllMaterial = true;
    MaterialInfo part;
    part.NameMaterial = "Body";
    part.MaterialResourcePath = material;
    skin.MaterialPart.push_back(part);
    return skin;
}

class CaptureManagerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const std::map<std::string, engine::Color> colours{{"Red", {1.f, 0.f, 0.f, 1.f}},    {"Green", {0.f, 1.f, 0.f, 1.f}},
                                                            {"Blue", {0.f, 0.f, 1.f, 1.f}},   {"Gold", {1.f, 0.8f, 0.f, 1.f}},
                                                            {"Grey", {0.4f, 0.4f, 0.4f, 1.f}}};
        // The records and models are mismatched on purpose: Orphan has a record but no model, and
        // the model Ghost has an id without a record.
        ConfigFighterRecord ash;
        ash.id = 1;
        ash.name = "Ash";
        ash.skinItems = {Skin("Red", false), Skin("Green", false), Skin("Blue", true), Skin("Gold", false)};
        ConfigFighterRecord orphan;  // no model shows it
        orphan.id = 2;
        orphan.name = "Orphan";
        orphan.skinItems = {Skin("Grey", false)};
        ConfigFighterRecord odd;  // a model name that tries to leave the folder
        odd.id = 3;
        odd.name = "Odd";
        odd.skinItems = {Skin("Grey", false)};
        // Captures copies, because the provider is called long after these local variables are
        // gone.
        engine::Resources::RegisterProvider([colours, ash, orphan, odd](const std::string& path) -> std::unique_ptr<engine::Object> {
            if (path == CaptureManager::kFighterTable) {
                auto table = std::make_unique<ConfigFighter>();
                table->records = {ash, orphan, odd};
                return table;
            }
            const std::string prefix = "CharMaterials/";
            // Skins name their material without this folder; it is part of the path by the time a
            // load arrives here.
            if (path.rfind(prefix, 0) == 0)
                if (auto it = colours.find(path.substr(prefix.size())); it != colours.end()) {
                    auto m = std::make_unique<MaterialAsset>();
                    m->resourcePath = it->first;
                    m->color = it->second;
                    return m;
                }
            return nullptr;
        });

        root = engine::GameObject::Create("CaptureScene");
        manager = root->AddComponent<CaptureManager>();
        engine::GameObject* camObject = engine::GameObject::Create("CaptureCam", root);
        camObject->transform()->localPosition = engine::Vector3(0.f, 1.f, -10.f);
        auto* cam = camObject->AddComponent<engine::Camera>();
        cam->orthographicSize = 1.25f;
        cam->backgroundColor = engine::Color(0.1f, 0.1f, 0.2f, 1.f);
        manager->CaptureCam = cam;
        texture = std::make_unique<engine::RenderTexture>(64, 48, 24);
        manager->CaptureTexture = texture.get();
        content = engine::GameObject::Create("Content", root);
        manager->Content = content;
        // Ash must stay first, as later tests take it as heroList[0].
        AddModel("Ash", 1);
        AddModel("Ghost", 99);  // its fighter is not in the table
        AddModel("../Odd", 3);
        // Hidden from the start, so a run has to show the content itself and hide it again
        // afterwards.
        content->SetActive(false);
        // Keeps the pictures inside the test's own data folder.
        manager->captureRoot = DataDir() / "Capture";
    }

    // A model with a hips, spine and head bone, a body mesh and an event part under the head.
    engine::GameObject* AddModel(const std::string& name, int id) {
        engine::GameObject* model = engine::GameObject::Create(name, content);
        model->AddComponent<engine::Animator>();
        engine::GameObject* hips = engine::GameObject::Create("Hips", model);
        hips->transform()->localPosition = engine::Vector3(0.f, 0.9f, 0.f);
        engine::GameObject* head = engine::GameObject::Create("Head", hips);
        // The id shifts the head sideways, 0.1 for Ash and 0.3 for the model with id 3, so their
        // skeletons differ as well as their colours.
        head->transform()->localPosition = engine::Vector3(0.1f * static_cast<float>(id % 5), 0.8f, 0.f);
        engine::GameObject* noel = engine::GameObject::Create("NoelHat", head);
        // Starts hidden, so a visible hat can only come from an event skin.
        noel->SetActive(false);
        engine::GameObject* body = engine::GameObject::Create("Body", model);
        body->AddComponent<SkinnedMeshRenderer>()->materials = {MaterialHandle("Grey")};
        model->AddComponent<CaptureHeroItem>()->indexHero = id;
        manager->heroList.emplace_back(model->GetComponent<CaptureHeroItem>());
        model->SetActive(false);
        return model;
    }

    // Steps the engine until the run ends, for at most 30 s. The flag is also false after a
    // refused start, so it is the written files that prove a capture took place.
    bool RunCapture() {
        manager->CaptureAllFullAvatar();
        return RunUntil([this] { return !manager->isCapturing; }, 30.f);
    }

    engine::GameObject* root = nullptr;
    engine::GameObject* content = nullptr;
    CaptureManager* manager = nullptr;
    std::unique_ptr<engine::RenderTexture> texture;
};

}  // namespace

// Ash has four skins and the model with id 3 has one, which makes five pictures. The counter skips
// event skins: Gold is the fourth skin but gets _2, as Blue took _NOEL. Ghost and Orphan produce a
// log entry and no file.
TEST_F(CaptureManagerTest, EverySkinOfEveryModelWritesItsOwnPicture) {
    ASSERT_TRUE(RunCapture());
    const std::filesystem::path dir = DataDir() / "Capture";
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"AVATAR_Ash.png", "AVATAR_Ash_1.png", "AVATAR_Ash_NOEL.png", "AVATAR_Ash_2.png",
                                            "AVATAR____Odd.png"}));
    // Compared with the set of names, this shows that no picture was written over another.
    EXPECT_EQ(manager->writtenFiles.size(), 5u);
    std::set<std::string> contents;
    for (const auto& name : names) {
        int w = 0, h = 0;
        ASSERT_TRUE(engine::PngWriter::ReadSize(dir / name, w, h)) << name;
        EXPECT_EQ(w, 64);
        EXPECT_EQ(h, 48);
        contents.insert(ReadAll(dir / name));
    }
    // Equal bytes would mean that a skin was not applied before its picture was taken.
    EXPECT_EQ(contents.size(), names.size()) << "each skin gives a different picture";
    EXPECT_TRUE(Log().Contains("Ghost"));
    EXPECT_TRUE(Log().Contains("fighter 2 (Orphan) has no model"));
    EXPECT_FALSE(content->activeSelf()) << "the content shows only while a picture is taken";
}

TEST_F(CaptureManagerTest, TheEventPartShowsExactlyForAnEventSkin) {
    engine::Transform* model = manager->heroList[0]->transform();
    engine::GameObject* noel = model->gameObject()->FindDeep("NoelHat");
    // The event skin goes first, so the plain one afterwards has to hide the part again and not
    // merely leave it hidden. activeSelf is the part's own flag, so this works although the model
    // itself is inactive.
    CaptureManager::ApplySkin(model, Skin("Blue", true));
    EXPECT_TRUE(noel->activeSelf());
    EXPECT_EQ(model->gameObject()->FindDeep("Body")->GetComponent<SkinnedMeshRenderer>()->materials[0], MaterialHandle("Blue"));
    CaptureManager::ApplySkin(model, Skin("Red", false));
    EXPECT_FALSE(noel->activeSelf());
}

TEST_F(CaptureManagerTest, ThePictureShowsTheBackgroundTheMeshBoxAndTheBones) {
    engine::GameObject* model = manager->heroList[0]->gameObject();
    // Both levels have to be active, since a model under a hidden parent is not drawn.
    content->SetActive(true);
    model->SetActive(true);
    CaptureManager::ApplySkin(model->transform(), Skin("Red", false));
    engine::RenderTarget picture(64, 48);
    picture.Render(*manager->CaptureCam);
    // Pixels are packed as RGBA bytes: 0.1 * 255 = 25.5 rounds to 0x1a, and 0.2 * 255 = 51 is
    // 0x33.
    EXPECT_EQ(picture.Pixel(0, 0), 0x1a1a33ffu) << "the camera's background";
    // The body box around the bones in the skin's colour, the skeleton drawn over it in light lines.
    const engine::Vector2 low =
        engine::RenderTarget::WorldToPixel(*manager->CaptureCam, engine::Vector3(0.f, 0.45f, 0.f), 64, 48);
    // Half way up to the hips and one pixel left of the middle, away from where a bone line from
    // the model's root to the hips would run.
    EXPECT_EQ(picture.Pixel(static_cast<int>(low.x) - 1, static_cast<int>(low.y)), 0xff0000ffu);
    const engine::Vector2 hips =
        engine::RenderTarget::WorldToPixel(*manager->CaptureCam, engine::Vector3(0.f, 0.9f, 0.f), 64, 48);
    // The hips lie inside the body box, so a light pixel here shows that the bones are drawn after
    // it.
    EXPECT_EQ(picture.Pixel(static_cast<int>(std::lround(hips.x)), static_cast<int>(std::lround(hips.y))), 0xf2f2f2ffu);
    const engine::Vector2 outside =
        engine::RenderTarget::WorldToPixel(*manager->CaptureCam, engine::Vector3(1.f, 1.f, 0.f), 64, 48);
    // Still within the picture but beside the body, so the box must not fill the whole width.
    EXPECT_EQ(picture.Pixel(static_cast<int>(outside.x), static_cast<int>(outside.y)), 0x1a1a33ffu);
}

// A detached object belongs to no scene. The refusal has to leave isCapturing false, or code
// waiting for the end of the run would wait in vain.
TEST_F(CaptureManagerTest, OutsideAPlayingSceneTheRunRefuses) {
    auto detached = engine::GameObject::CreateDetached("Tool");
    auto* idle = detached->AddComponent<CaptureManager>();
    idle->CaptureAllFullAvatar();
    EXPECT_TRUE(Log().Contains("Should use in PLAY mode!"));
    EXPECT_FALSE(idle->isCapturing);
}

struct NameCase {
    const char* model;
    bool isEvent;
    int counter;
    const char* expected;
};

class PictureNameTest : public ::testing::TestWithParam<NameCase> {};

// Dots, slashes, backslashes and line breaks each become an underscore, so a name cannot point to
// another folder: ".." with counter 1 gives AVATAR_, two underscores and _1. A counter of 0 adds
// nothing, and an event skin gets _NOEL whatever its counter is.
TEST_P(PictureNameTest, NamesFollowTheSkinAndStayInsideTheFolder) {
    const NameCase c = GetParam();
    EXPECT_EQ(CaptureManager::PictureName(c.model, c.isEvent, c.counter), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Names, PictureNameTest,
                         ::testing::Values(NameCase{"Ash", false, 0, "AVATAR_Ash"}, NameCase{"Ash", false, 2, "AVATAR_Ash_2"},
                                           NameCase{"Ash", true, 3, "AVATAR_Ash_NOEL"},
                                           NameCase{"a/b\\c", false, 0, "AVATAR_a_b_c"},
                                           NameCase{"..", false, 1, "AVATAR____1"},
                                           NameCase{"x\ny", false, 0, "AVATAR_x_y"}));
