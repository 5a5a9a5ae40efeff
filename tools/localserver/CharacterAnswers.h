#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localserver/Routes.h"
#include "localserver/WireRules.h"

namespace fd::localserver {

class BuildingAnswers;

// The answers of the map characters' paths, from the data folder's "characters.json" (see
// data/README.md): one character's data ("GET /v1/character/<id>", a list of one entry, or an empty
// list for a character the server does not know) and a generator's claim ("POST
// /v1/character/claim" with "character_id" and "points", the claimed wishes with their cells). A
// claim creates the wished buildings at the sent cells with new map ids, kept by the building
// answers as their constructions are, and answers them ("buildings"), the character's next
// cooldown ("cool_down"), its wishes after the claim ("wishes": the unclaimed ones and new ones,
// due a wish interval later) and its "frequency". Times are seconds of the server's clock: the
// data's offsets count from the first request that reads them. A claim of a wish the character
// does not have, or of a cell taken by another claimed building, is refused with 400 and changes
// nothing. Deterministic; not thread-safe (the server calls it under its lock).
class CharacterAnswers {
public:
    struct Answer {
        int status = 200;
        std::string text;
    };

    CharacterAnswers();
    ~CharacterAnswers();
    CharacterAnswers(const CharacterAnswers&) = delete;
    CharacterAnswers& operator=(const CharacterAnswers&) = delete;

    // Reads "characters.json" from `dir`; false with `error` when it is missing or no JSON list.
    bool Load(const std::string& dir, std::string& error);

    // Registers the answers among the routes: `buildings` keeps the claimed buildings, `catalogue`
    // gives the building catalogue's text (for the kinds of the wished buildings), `now` the
    // server's clock.
    void Register(Routes& routes, BuildingAnswers& buildings, std::function<std::string()> catalogue,
                  std::function<std::int64_t()> now);

    // The answer of `method` on `path`, or none when the path is not one of these.
    std::optional<Answer> Handle(std::string_view method, std::string_view path,
                                 const Parameters& parameters);

    // The character's current data as its GET answers it ("{}" for one the server does not know).
    std::string CharacterText(int characterId);
    // The number of buildings the claims created.
    int ClaimedBuildings() const { return m_claimedBuildings; }

private:
    struct Wish {
        int id = 0;
        std::int64_t doneAt = 0;
        int buildingId = 0;
        int level = 1;
    };
    struct Character {
        int objectId = 0;
        int status = 1;
        int type = 3;
        int objectType = 0;
        int entityId = 0;
        int claimAmount = 1;
        float frequency = 1.0f;
        int sector = 1;
        int energyCost = 0;
        std::int64_t coolDown = 0;
        // Seconds after a claim until the character is ready again, and until its new wishes.
        std::int64_t claimCoolDown = 0;
        std::int64_t wishInterval = 0;
        std::vector<Wish> wishes;
        // The buildings its new wishes ask for, taken in turn.
        std::vector<Wish> nextWishes;
        int nextWishId = 1;
        std::size_t nextTemplate = 0;
    };

    // Turns the data's offsets into server times at the first request.
    void Anchor();
    Answer Claim(const Parameters& parameters);
    int KindOf(int buildingId) const;

    std::map<int, Character> m_characters;
    bool m_anchored = false;
    BuildingAnswers* m_buildings = nullptr;
    std::function<std::string()> m_catalogue;
    std::function<std::int64_t()> m_now;
    int m_claimedBuildings = 0;
};

}  // namespace fd::localserver
