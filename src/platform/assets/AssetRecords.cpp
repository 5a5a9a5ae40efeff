// Reading asset records: the JSON form of one asset inside a content file or a bundle file.

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/AssetJson.h"

namespace fd::assets {

namespace {

// Shared by the sprite, texture-free mesh and material readers. A bad value throws with `what` at
// the front of the message, and the throw unwinds the whole record up to ReadAssetRecord, so no
// half-read asset is returned.
float ReadFloat(const nlohmann::json& value, const char* what) {
    if (!value.is_number()) {
        throw std::runtime_error(std::string(what) + " must be a number");
    }
    const double number = value.get<double>();
    // JSON text cannot spell NaN or infinity, but a json value built in code can hold either, so
    // the type test alone is not enough.
    if (!std::isfinite(number)) {
        throw std::runtime_error(std::string(what) + " must be finite");
    }
    return static_cast<float>(number);
}

// An empty list passes and gives an empty vector, so any minimum or matching count is the caller's
// rule: ReadOutline refuses zero vertices and compares the uv count itself.
std::vector<engine::Vector2> ReadPoints(const nlohmann::json& points, const char* what) {
    if (!points.is_array()) {
        throw std::runtime_error(std::string(what) + " must be a list of [x, y]");
    }
    std::vector<engine::Vector2> read;
    for (const nlohmann::json& point : points) {
        // The size has to be known before point[0] and point[1] are read, because operator[] on a
        // const json array does not check its index. A point such as [1, 2, 3] is refused, not
        // shortened.
        if (!point.is_array() || point.size() != 2) {
            throw std::runtime_error(std::string(what) + " must be a list of [x, y]");
        }
        read.emplace_back(ReadFloat(point[0], what), ReadFloat(point[1], what));
    }
    return read;
}

// {"vertices": [[x, y], ...], "triangles": [0, 1, 2, ...], "uv": [[u, v], ...]} (uv optional: one
// per vertex), in world units around the pivot. Indices are 16-bit, so at most 65536 vertices.
void ReadOutline(const nlohmann::json& outline, ui::Sprite& sprite) {
    // find() on a json value that is not an object returns end(), so without this test a list
    // would be reported as an outline with missing keys.
    if (!outline.is_object()) {
        throw std::runtime_error("a sprite outline must be an object");
    }
    const auto vertices = outline.find("vertices");
    const auto triangles = outline.find("triangles");
    // The end() comparisons come first so that the iterator is not dereferenced when the key is
    // absent. "vertices" gets no type test here because ReadPoints makes it.
    if (vertices == outline.end() || triangles == outline.end() || !triangles->is_array()) {
        throw std::runtime_error("a sprite outline needs \"vertices\" and \"triangles\"");
    }
    sprite.outlineVertices = ReadPoints(*vertices, "outline vertices");
    // The largest 16-bit index is 65535, and indices start at 0, so 65535 + 1 = 65536 vertices can
    // all be reached by a triangle.
    constexpr std::size_t kMaxVertices = std::size_t{std::numeric_limits<std::uint16_t>::max()} + 1;
    if (sprite.outlineVertices.empty() || sprite.outlineVertices.size() > kMaxVertices) {
        throw std::runtime_error("a sprite outline needs 1 to 65536 vertices");
    }
    // An empty list needs its own test because 0 % 3 is 0. Seven indices fail the second test,
    // since 7 % 3 is 1.
    if (triangles->empty() || triangles->size() % 3 != 0) {
        throw std::runtime_error("outline triangles must come in index triples");
    }
    // Depends on outlineVertices being filled already. With 4 vertices, index 3 passes and 4
    // throws; 1.0 throws too, as it is stored as a floating-point number. The vertex limit above
    // is what makes the cast to 16 bits lossless.
    for (const nlohmann::json& index : *triangles) {
        if (!index.is_number_integer() || index.get<long long>() < 0 ||
            index.get<long long>() >= static_cast<long long>(sprite.outlineVertices.size())) {
            throw std::runtime_error("an outline triangle index is out of range");
        }
        sprite.outlineTriangles.push_back(static_cast<std::uint16_t>(index.get<long long>()));
    }
    // Without "uv" the sprite's outlineUv stays empty, so code that uses it must check for that
    // before indexing it by vertex.
    if (const auto uv = outline.find("uv"); uv != outline.end()) {
        sprite.outlineUv = ReadPoints(*uv, "outline uv");
        if (sprite.outlineUv.size() != sprite.outlineVertices.size()) {
            throw std::runtime_error("an outline needs one uv per vertex");
        }
    }
}

// The name comes from the record first, then from fallbackName. A single sprite falls back to its
// asset's name, while atlas entries are given an empty fallback and so must each carry their own.
ui::Sprite ReadSprite(const nlohmann::json& record, const std::string& fallbackName) {
    if (!record.is_object()) {
        throw std::runtime_error("a sprite must be an object");
    }
    ui::Sprite sprite;
    sprite.name = fallbackName;
    // A "name" that is present must be usable: an empty or non-text one throws even when
    // fallbackName could have replaced it.
    if (const auto it = record.find("name"); it != record.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) {
            throw std::runtime_error("a sprite name must be a text");
        }
        sprite.name = it->get<std::string>();
    }
    if (sprite.name.empty()) {
        throw std::runtime_error("a sprite needs a name");
    }
    // An absent size becomes 0, which is accepted. A size that is present goes through ReadFloat
    // as it stands, so "64" in quotes or null throws and does not turn into 0.
    sprite.width = ReadFloat(record.value("width", nlohmann::json(0)), "width");
    sprite.height = ReadFloat(record.value("height", nlohmann::json(0)), "height");
    if (sprite.width < 0.0f || sprite.height < 0.0f) {
        throw std::runtime_error("a sprite size must not be negative");
    }
    // Without "pivot" the sprite keeps the value that ui::Sprite starts with. No range is
    // enforced, so a pivot may lie outside the width and height.
    if (const auto it = record.find("pivot"); it != record.end()) {
        if (!it->is_array() || it->size() != 2) {
            throw std::runtime_error("pivot must be [x, y]");
        }
        sprite.pivot = engine::Vector2(ReadFloat((*it)[0], "pivot"), ReadFloat((*it)[1], "pivot"));
    }
    if (const auto it = record.find("outline"); it != record.end()) {
        ReadOutline(*it, sprite);
    }
    return sprite;
}

// A size in whole pixels: a non-negative integer, 0 when absent.
int ReadPixels(const nlohmann::json& record, const char* what) {
    const auto it = record.find(what);
    if (it == record.end()) {
        return 0;
    }
    // The range is tested on the long long value because get<int>() converts without a check:
    // 4294967297 would otherwise come out as 1 where int has 32 bits. A size written as 64.0 is
    // refused, since it is not stored as an integer.
    if (!it->is_number_integer() || it->get<long long>() < 0 ||
        it->get<long long>() > std::numeric_limits<int>::max()) {
        throw std::runtime_error(std::string("a texture ") + what + " must be a count of pixels");
    }
    return it->get<int>();
}

// Follows the same name rules as ReadSprite, but the sizes go through ReadPixels, so fractions
// that a sprite may have are refused here.
ui::Texture ReadTexture(const nlohmann::json& record, const std::string& fallbackName) {
    ui::Texture texture;
    texture.name = fallbackName;
    if (const auto it = record.find("name"); it != record.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) {
            throw std::runtime_error("a texture name must be a text");
        }
        texture.name = it->get<std::string>();
    }
    if (texture.name.empty()) {
        throw std::runtime_error("a texture needs a name");
    }
    texture.width = ReadPixels(record, "width");
    texture.height = ReadPixels(record, "height");
    return texture;
}

// {"name", "shader", "colors": {"<property>": [r, g, b, a]}, "floats": {"<property>": value}}; the
// name defaults to the asset's.
engine::MaterialPtr ReadMaterial(const nlohmann::json& record, const std::string& fallbackName) {
    std::string name = fallbackName;
    std::string shader;
    // Each key is paired with the local string it fills. An absent key leaves that string alone,
    // so the name stays at fallbackName and the shader stays empty. Unlike sprite and texture
    // names, an empty text is accepted here.
    for (const auto& [key, target] : {std::pair{"name", &name}, std::pair{"shader", &shader}}) {
        if (const auto it = record.find(key); it != record.end()) {
            if (!it->is_string()) {
                throw std::runtime_error(std::string("a material ") + key + " must be a text");
            }
            *target = it->get<std::string>();
        }
    }
    // Both strings are moved away, so the loop above must have finished with them before this
    // point.
    auto material = std::make_shared<engine::Material>(std::move(name), std::move(shader));
    if (const auto colors = record.find("colors"); colors != record.end()) {
        if (!colors->is_object()) {
            throw std::runtime_error("material colours must be an object");
        }
        // Four components are required, so [1, 0.5, 0] throws and no alpha is assumed. The values
        // are passed on without clamping to 0..1.
        for (const auto& [property, value] : colors->items()) {
            if (!value.is_array() || value.size() != 4) {
                throw std::runtime_error("the colour " + property + " must be [r, g, b, a]");
            }
            material->SetColor(property, {ReadFloat(value[0], "r"), ReadFloat(value[1], "g"),
                                          ReadFloat(value[2], "b"), ReadFloat(value[3], "a")});
        }
    }
    if (const auto floats = record.find("floats"); floats != record.end()) {
        if (!floats->is_object()) {
            throw std::runtime_error("material floats must be an object");
        }
        for (const auto& [property, value] : floats->items()) {
            material->SetFloat(property, ReadFloat(value, "a material float"));
        }
    }
    return material;
}

// Picks the reader by `kind`, never by looking at the record's content, and reports every refusal
// by throwing. `name` is both the fallback for inner names and the asset's own name, so each case
// reads it first and moves it last.
AssetPtr ReadRecord(AssetKind kind, std::string name, const nlohmann::json& record,
                    const TemplateRegistry& templates) {
    if (!record.is_object()) {
        throw std::runtime_error("the record must be an object");
    }
    switch (kind) {
        case AssetKind::Template: {
            const auto it = record.find("template");
            if (it == record.end() || !it->is_string()) {
                throw std::runtime_error("a template record needs \"template\"");
            }
            const std::string templateName = it->get<std::string>();
            // Asking Has before Build lets the error tell an unknown builder name from a known
            // builder that returned nothing.
            if (!templates.Has(templateName)) {
                throw std::runtime_error("no template builder named " + templateName);
            }
            std::unique_ptr<engine::GameObject> root = templates.Build(templateName);
            if (root == nullptr) {
                throw std::runtime_error("template " + templateName + " cannot be built");
            }
            return std::make_shared<TemplateAsset>(std::move(name), templateName, std::move(root));
        }
        case AssetKind::Sprite: {
            // A statement of its own, finished before `name` is moved. Inside the make_shared call
            // the order of evaluating the arguments is not fixed, and ReadSprite could be handed a
            // moved-from name.
            ui::Sprite sprite = ReadSprite(record, name);
            return std::make_shared<SpriteAsset>(std::move(name), std::move(sprite));
        }
        case AssetKind::SpriteAtlas: {
            const auto it = record.find("sprites");
            if (it == record.end() || !it->is_array()) {
                throw std::runtime_error("an atlas record needs \"sprites\"");
            }
            std::vector<ui::Sprite> sprites;
            // One bad entry throws and so fails the whole atlas. An empty list is accepted, and
            // duplicate names are not looked for here.
            for (const nlohmann::json& entry : *it) {
                sprites.push_back(ReadSprite(entry, {}));
            }
            return std::make_shared<SpriteAtlasAsset>(std::move(name), std::move(sprites));
        }
        case AssetKind::Texture: {
            ui::Texture texture = ReadTexture(record, name);
            return std::make_shared<TextureAsset>(std::move(name), std::move(texture));
        }
        case AssetKind::Mesh: {
            Mesh mesh;
            mesh.name = name;
            const auto vertices = record.find("vertices");
            const auto triangles = record.find("triangles");
            if (vertices == record.end() || !vertices->is_array() || triangles == record.end() ||
                !triangles->is_array()) {
                throw std::runtime_error("a mesh record needs \"vertices\" and \"triangles\"");
            }
            for (const nlohmann::json& vertex : *vertices) {
                if (!vertex.is_array() || vertex.size() != 3) {
                    throw std::runtime_error("a vertex must be [x, y, z]");
                }
                mesh.vertices.emplace_back(ReadFloat(vertex[0], "x"), ReadFloat(vertex[1], "y"),
                                           ReadFloat(vertex[2], "z"));
            }
            // A mesh may have no triangles at all, as 0 % 3 is 0, whereas ReadOutline refuses an
            // empty list.
            if (triangles->size() % 3 != 0) {
                throw std::runtime_error("triangles must come in index triples");
            }
            // The vertices must be read before this loop, as their count is the limit: with 3
            // vertices, 2 is the last valid index. With no vertices, any index is out of range.
            for (const nlohmann::json& index : *triangles) {
                if (!index.is_number_integer() || index.get<long long>() < 0 ||
                    index.get<long long>() >= static_cast<long long>(mesh.vertices.size())) {
                    throw std::runtime_error("a triangle index is out of range");
                }
                mesh.triangles.push_back(index.get<int>());
            }
            // Runs once both lists are complete and before the mesh is moved into its asset.
            mesh.RecalculateBounds();
            return std::make_shared<MeshAsset>(std::move(name), std::move(mesh));
        }
        case AssetKind::Settings: {
            std::string className;
            // The class is optional and stays empty when absent; only a value that is not text is
            // refused.
            if (const auto it = record.find("class"); it != record.end()) {
                if (!it->is_string()) {
                    throw std::runtime_error("\"class\" must be a text");
                }
                className = it->get<std::string>();
            }
            // Any JSON value will do as data, even null. Whether it fits a C++ type is found out
            // later, when SettingsAs converts it.
            const auto data = record.find("data");
            if (data == record.end()) {
                throw std::runtime_error("a settings record needs \"data\"");
            }
            return std::make_shared<SettingsAsset>(std::move(name), std::move(className), *data);
        }
        case AssetKind::Material: {
            engine::MaterialPtr material = ReadMaterial(record, name);
            return std::make_shared<MaterialAsset>(std::move(name), std::move(material));
        }
        // Both kinds leave the switch and reach the throw below. With no default label, compilers
        // can warn when a new AssetKind has no case.
        case AssetKind::Any:
        case AssetKind::Manifest: break;
    }
    throw std::runtime_error("records of kind " + std::string(ToString(kind)) + " are not read here");
}

}  // namespace

// Turns the exceptions of the readers and of the JSON library into a null result with a message.
// On success `error` is not touched and may still hold an older text, so test the returned
// pointer, not the string.
AssetPtr ReadAssetRecord(AssetKind kind, std::string name, const nlohmann::json& record,
                         const TemplateRegistry& templates, std::string& error) {
    try {
        return ReadRecord(kind, std::move(name), record, templates);
    } catch (const std::exception& failure) {
        error = failure.what();
        return nullptr;
    }
}

}  // namespace fd::assets
