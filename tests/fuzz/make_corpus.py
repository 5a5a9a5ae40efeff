#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into tests/fuzz/corpus/<target>/.

The seeds come from the local server's sample data (tools/localserver/data/), the shipped settings
(data/settings/), the forms of the preference and local data files, and the inputs that once broke
a reader (numbers out of range, 1e100 in an integer field). Each seed is the input as its target
reads it: the leading selector bytes the target documents, then the text. Running it again
rewrites the same files; the crash inputs a fuzz run finds are added under corpus/<target>/ by
hand, named after what they hold.
"""
import base64
import gzip
import json
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]
CORPUS = ROOT / "tests" / "fuzz" / "corpus"
SAMPLES = ROOT / "tools" / "localserver" / "data"
SETTINGS = ROOT / "data" / "settings"

# Numbers that once broke a reader, as they stand in JSON.
BAD_NUMBERS = ["1e400", "-1e400", "1e100", "-1e100", "18446744073709551616", "-9223372036854775809",
               "9223372036854775808.0", "3e9", "-0.5", "1e-400", "NaN", "Infinity", "-Infinity"]


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    (folder / name).write_bytes(data)


def sample(name):
    return (SAMPLES / name).read_text(encoding="utf-8")


def compressed(text):
    """The body of a compressed answer as the server sends it: a JSON string of Base64 gzip."""
    packed = gzip.compress(text.encode("utf-8"), mtime=0)
    return '"' + base64.b64encode(packed).decode("ascii") + '"'


# The operation numbers of ServerAnswersFuzzer.cpp (its table kOperations), with answers for them.
LOGIN = json.dumps({"access_token": "access-4Zq1pL0xY", "id": "1", "version": "1.0.0", "time": "1700000000",
                    "device_id": "device-1", "need_migration": "False"})
SERVER_ANSWERS = {
    0: [("login", LOGIN), ("login-huge-time", LOGIN.replace('"1700000000"', "1e100"))],
    1: [("logout", "{}")],
    3: [("social-city", json.dumps({"access_token": "t", "city": {"id": 1, "level": 3}})),
        ("social-token", json.dumps({"access_token": "t"}))],
    6: [("servers", json.dumps([{"name": "Local", "url": "https://a.example",
                                 "asset_bundles_url": "https://a.example/bundles"}]))],
    8: [("migration", json.dumps({"reset_reward": [], "migrate_reward": [], "general_reward": []}))],
    9: [("player-update", json.dumps({"state": 2})), ("player-update-huge", '{"state": 1e100}')],
    10: [("etags", json.dumps({"etags": {"v1/game/level": "lv1", "v1/game/building": "b1"}}))],
    11: [("profile", sample("profile.json"))],
    12: [("levels", sample("level.json"))],
    13: [("time", "1700000000"), ("time-huge", "1e100"), ("time-beyond", "18446744073709551616")],
    14: [("user-timers", json.dumps([{"id": 1, "timer_id": 2, "action": "build", "map_object_id": 42,
                                      "time": 1700000100}]))],
    15: [("timers", sample("timers.json"))],
    16: [("web-urls", json.dumps({"contact_email": "support@farrowdale.example",
                                   "privacy_policy_url": {"en": "https://x.example/en/privacy"},
                                   "terms_of_use_url": {"en": "https://x.example/en/terms"}}))],
    17: [("event-none", "[]"), ("event", json.dumps({"id": 1, "type": 2, "start": 1700000000,
                                                      "end": 1700086400}))],
    21: [("maintenance", json.dumps({"id": 1, "action": "", "title": "Maintenance",
                                      "text": "Serviced.", "data": []}))],
    22: [("notifications", json.dumps([{"type": 1, "erasable": False, "status": True,
                                         "delivery_type": True, "title": "T", "text": "X",
                                         "data": {"duration": 24},
                                         "delivery_time": {"from": "22:00", "to": "08:00"}}]))],
    23: [("bundle-hashes", json.dumps({"LinuxPlayer": 1, "Android": 1})),
         ("bundle-hashes-huge", '{"LinuxPlayer": 1e100, "Android": -1}')],
    25: [("restore", "[]"), ("restore-rewards", json.dumps([[{"type": 1, "amount": 5}]]))],
    26: [("token", json.dumps({"access_token": "new"}))],
    27: [("flat", json.dumps({"access_token": "t", "time": 1700000000, "ok": True, "none": None}))],
    28: [("flat", json.dumps({"a": "b", "n": 5, "f": 1.5, "z": None}))],
    30: [("products", sample("product.json"))],
    31: [("cliffs", sample("cliffs.json"))],
    32: [("orders", sample("orders.json"))],
    33: [("swap", sample("swap.json"))],
    34: [("boosters", sample("booster.json")),
         ("boosters-huge", '[{"id": 1, "duration": 1e100, "cost": {"cost_hard": 1e100}}]')],
    35: [("use-booster", json.dumps({"cool_down": 1700000600})), ("use-booster-huge", '{"cool_down": 1e100}')],
    36: [("buy-booster", sample("booster.json"))],
    37: [("energy", sample("energy.json"))],
    38: [("energy-offers", sample("energy-offers.json"))],
    39: [("buildings", sample("building.json")),
         ("buildings-unreadable", json.dumps({"buildings": [{"building_id": 1}, 7, None,
                                                             {"building_id": "x", "building_logic_type": 1e100},
                                                             {"building_id": 1, "building_level": 1,
                                                              "building_logic_type": 2}]})),
         ("buildings-not-a-list", '{"buildings": {"building_id": 1}}')],
    # The building endpoints (the local server's answers to them).
    40: [("sync", json.dumps({"happiness": 50, "model": {"building_map_id": 7, "building_id": 4,
                                                          "building_logic_type": 1, "building_level": 2,
                                                          "building_position": {"x": 3, "y": 4}}})),
         ("sync-no-kind", json.dumps({"happiness": 50, "model": {"building_map_id": 7}})),
         ("sync-huge", '{"happiness": 1e100, "model": null}')],
    41: [("move", json.dumps({"happiness": 50, "model": {"building_map_id": 7, "building_logic_type": 1}})),
         ("move-409", json.dumps({"status": 409, "message": "the cell is occupied"})),
         ("move-array", "[]")],
    42: [("construct", json.dumps({"id": 1001, "buildingShopData": {
             "building_id": 4, "is_available": True, "limit": 0, "free_buildings_count": 0,
             "instance": {"index": 0, "level": 1, "construction_time": 0, "price": {"cost_soft": 0},
                          "size": {"x": 1, "y": 1}, "products": [1, 2]}}})),
         ("construct-huge", '{"id": 1e100, "buildingShopData": {"instance": {"products": [1e100]}}}')],
    43: [("skip", json.dumps({"skip": 5, "skip_price": 0})), ("skip-huge", '{"skip": 1e100}')],
    44: [("remove-true", "true"), ("remove-capital", "  True \n"), ("remove-word", "yes")],
    45: [("conditions-none", "{}"),
         ("conditions", json.dumps({"12": [{"building_id": 12, "level": 1, "condition_id": 3, "condition_type": 2,
                                            "params": [{"attribute_name": "level", "value": "5"}], "status": 0}]})),
         ("conditions-bad-key", json.dumps({"house": []}))],
    46: [("buy-success", json.dumps({"status": "success"})),
         ("buy-refused", json.dumps({"status": "failure", "message": "declined"})),
         ("buy-no-message", json.dumps({"status": "failure"}))],
    # The city map endpoints (the local server's sample city).
    47: [("global-map", sample("city/global.json"))],
    48: [("farm-map", sample("city/farm.json")), ("town-map", sample("city/town.json")),
         ("map-huge-size", '{"map_size": {"width": 1e100, "height": -1}, "map_buildings": []}'),
         ("map-not-an-object", "[]")],
    49: [("locked-sectors", sample("city/locked-sectors.json")),
         ("locked-sectors-broken", json.dumps({"locked_sectors": [None, {"map_sub_sector": 7}, {"level": "x"}]}))],
    50: [("unlock", json.dumps([{"model": {"building_map_id": 107, "building_id": 1, "building_logic_type": 1,
                                           "building_level": 1, "building_position": {"x": 25, "y": 5}}}])),
         ("unlock-none", "[]"), ("unlock-no-kind", json.dumps([{"model": {"building_map_id": 1}}]))],
    51: [("batch", json.dumps([{"locked_area_id": 2, "result": [{"building_map_id": 108, "building_logic_type": 4}]}])),
         ("batch-huge", '[{"locked_area_id": 1e100, "result": null}]')],
    52: [("tutorial-true", "True"), ("tutorial-word", "yes")],
    53: [("terrain-shop", sample("city/terrain-shop.json")),
         ("terrain-shop-huge", '[{"id": 1e100, "categories": [{"id": -1e100, "subcategories": [{"items": [7]}]}]}]')],
    54: [("clouds", sample("city/clouds.json")),
         ("clouds-broken", json.dumps([{"id": 1, "label_position": 3, "locked_areas": ["a"], "cloud_price": {}}]))],
    55: [("happiness", "50"), ("happiness-huge", "1e100"), ("happiness-beyond", "18446744073709551616"),
         ("happiness-text", '"50"')],
    56: [("instance-unlocks", sample("city/instance-unlocks.json")),
         ("instance-unlocks-huge", '[{"building_id": 1, "unlock_instances_conditions": [[{"population": 1e100}]]}]')],
    57: [("delete-road", json.dumps({"exit_main_road": [1], "not_exit_main_road": [], "free_buildings": {"6": 1}})),
         ("delete-road-bad-key", json.dumps({"free_buildings": {"road": 1}}))],
    58: [("free-counts", json.dumps({"7": 1})), ("free-counts-none", "{}"), ("free-counts-bad", json.dumps({"x": "y"}))],
    # The reward pools and a claim's placed buildings.
    73: [("reward-pools", sample("building_rewards.json")),
         ("reward-pools-huge", '[{"id": 1, "weight": 1e100, "reward": [{"type": 25, "amount": -1e100}]}]'),
         ("reward-pools-broken", json.dumps([{"id": 1, "reward": {}, "building_reward": [None, 3]}]))],
    74: [("claim", json.dumps([{"model": {"building_map_id": 1001, "building_id": 45, "building_logic_type": 6,
                                          "building_level": 1, "building_position": {"x": 12, "y": 13}}}])),
         ("claim-none", "[]"), ("claim-no-kind", json.dumps([{"model": {"building_map_id": 1}}]))],
    # The buildings a rock's mine claim made.
    75: [("mine-claim", json.dumps([{"model": {"building_map_id": 1003, "building_id": 21, "building_logic_type": 20,
                                               "building_level": 1, "building_position": {"x": 30, "y": 31}}}])),
         ("mine-claim-none", "[]"), ("mine-claim-no-model", json.dumps([{"model": None}, 7]))],
    # The food supply: the bar's status and the recipes and slots.
    80: [("food-supply-status", json.dumps({
             "zones": [{"zone_index": 0, "effects": [1]}],
             "status_bar": {"bar_value": 40, "bar_max_value": 100, "buff_time": 3600, "buff_time_end": 1700003600,
                            "calories_to_coin_rate": 0.5,
                            "additional_reward": [{"opening_condition": 30,
                                                   "reward": {"reward_type": 1, "reward_soft": 20}}]},
             "effects": []})),
         ("food-supply-status-huge", '{"status_bar": {"bar_value": 1e100, "buff_time_end": 1e400, '
                                     '"calories_to_coin_rate": 1e400}, "effects": [1e100]}')],
    81: [("food-supply", sample("food-supply.json")),
         ("food-supply-broken", json.dumps({"available_products": [None, {"recipe_id": "x"}],
                                            "feeding_slots": {"id": 1}}))],
    82: [("food-supply-tutorial", json.dumps({"available_products": [
        {"recipe_id": 10, "id": 20, "products": [{"product_id": 1, "product_count": 1}]}], "feeding_slots": []}))],
    83: [("food-supply-cooked", sample("food-supply.json")),
         ("food-supply-cooked-huge", '{"available_products": [{"recipe_id": 1e100, "products": '
                                     '[{"product_count": -1e100}]}]}')],
    84: [("food-supply-tutorial-cooked", "null")],
    85: [("food-supply-fed", json.dumps({"status_bar": {"bar_value": 100, "bar_max_value": 100,
                                                        "buff_time": 3600, "buff_time_end": 1700003600}})),
         ("food-supply-fed-zones-broken", json.dumps({"zones": [{"effects": "1"}]}))],
    86: [("food-supply-unlocked", json.dumps({"feeding_slots": [
        {"id": 3, "time_multiplier": 2.0, "is_locked": False, "unlock_price": {"cost_hard": 5}}]})),
         ("food-supply-unlocked-price-huge", '{"feeding_slots": [{"id": 3, "unlock_price": {"cost_hard": 1e100}, '
                                             '"time_multiplier": 1e400}]}')],
    # The city's status effects, gifts and taxes, and the running production.
    87: [("status-effect-catalogue", json.dumps(json.loads(sample("status-effects.json"))["catalogue"])),
         ("status-effect-catalogue-list", json.dumps([{"id": 1, "effect_type": 9, "influence_type": 1, "value": 1e40}]))],
    88: [("status-effects", json.dumps([{"id": 1, "status_effect_id": 1, "finish_at": 1700000900}])),
         ("status-effects-huge", '[{"id": 1, "status_effect_id": 1, "finish_at": 1e100}]')],
    89: [("gifts", sample("gifts.json")), ("gifts-bad-reward", json.dumps([{"gift_id": 1, "gift": [25]}]))],
    90: [("gift-claim", "{}")],
    91: [("taxes", sample("taxes.json")), ("taxes-huge", '{"current": 1e100, "perSec": 1e400}')],
    92: [("collect-taxes", json.dumps({"coins": 120, "city_taxes": {"current": 0, "perSec": 0.5}})),
         ("collect-taxes-null", "null"), ("collect-taxes-no-record", json.dumps({"coins": "many", "city_taxes": 3}))],
    93: [("production-slots", json.dumps([{"map_building_id": 111, "production": [{"id": 7001, "time_left": 30}]}])),
         ("production-slots-bad", json.dumps([{"map_building_id": 111, "production": {"id": 1}}]))],
    94: [("split", json.dumps([{"model": {"building_map_id": 1001, "building_id": 3, "building_logic_type": 2,
                                          "building_level": 1, "building_position": {"x": 14, "y": 26}}},
                               {"model": {"building_map_id": 1002, "building_id": 3, "building_logic_type": 2,
                                          "building_level": 1, "building_position": {"x": 17, "y": 27}}}])),
         ("split-no-model", json.dumps([{"model": None}, 3, "x"]))],
    # The cars of the city's roads.
    99: [("cars", sample("car.json")),
         ("cars-huge", '{"config": {"min_tiles_per_car": 1e100}, "data": [{"id": 1, "bss_id": -1e100, '
                       '"conditions": [{"condition_type": 1e100}]}]}')],
    # The seaport: the ship balance (as the local server answers it), the last orders, a sent order's
    # reward buildings, a skip and the wait skip.
    100: [("ships", json.dumps(json.loads(sample("ship.json"))["ships"])),
          ("ships-null", "null"),
          ("ships-bad-entries", json.dumps([{"id": 1e100, "orders": [{"id": 1, "requirements": [3, None],
                                                                      "reward": {"type": 20}}]},
                                            {"id": 2, "condition_groups": [{"unlock_conditions": "x"}]},
                                            7, None]))],
    101: [("last-orders", json.dumps(json.loads(sample("ship.json"))["last_orders"])),
          ("last-orders-bad", json.dumps([{"ship_id": "x", "index": 1e100}, None, 5]))],
    102: [("ship-send", json.dumps([{"model": {"building_map_id": 1201, "building_id": 26, "building_logic_type": 6,
                                              "building_level": 1, "building_position": {"x": 17, "y": 24}}}])),
          ("ship-send-no-model", json.dumps([{"model": None}, {}, "x"])),
          ("ship-send-not-a-list", '{"model": 3}')],
    103: [("ship-skip", "{}")],
    104: [("ship-skip-wait", json.dumps({"skip_price": 5})),
          ("ship-skip-wait-huge", '{"skip_price": 1e100}')],
    # The marketplace's catalogue (as the local server answers it), use counts, a purchase, a refresh.
    105: [("marketplace", json.dumps({"refresh_time": 1700003600,
                                      "refresh_price": json.loads(sample("marketplace.json"))["refresh_price"],
                                      "categories": json.loads(sample("marketplace.json"))["categories"]})),
          ("marketplace-null", "null"),
          ("marketplace-bad-item", json.dumps({"refresh_time": 1e100, "categories": [
              {"id": 1, "items": [{"id": 1, "building_id": "x"}, {"id": 2, "items": {}}, 3]}]}))],
    106: [("marketplace-user", json.dumps(json.loads(sample("marketplace.json"))["user"])),
          ("marketplace-user-bad", json.dumps([{"market_item_id": 1e100, "count": "x"}, None]))],
    107: [("marketplace-buy", json.dumps({"type": 25, "id": 21, "amount": 2, "level": 1}))],
    108: [("marketplace-skip", "{}")],
    # The player's hint prompts (as the local server answers them, with entries left out) and a report.
    109: [("prompts", sample("prompt.json")),
          ("prompts-empty", "[]"),
          ("prompts-bad-entries", json.dumps([{"id": 1, "prompt_tip": [{"target": []}, {"target": [{"type": 99}]},
                                                                      {"target": [{"type": 1}], "action": 1e100}]},
                                              {"name": "no id"}, 3, {"id": 2, "delay": -5,
                                                                     "tip_data": {"type": 8}}])),
          ("prompts-not-a-list", '{"id": 7}')],
    110: [("prompt-completed", "{}")],
    # The bazaar's offers: a whole answer, none, product keys that are no integers and a wrong shape.
    111: [("souk", json.dumps({"bottom_tradeline": [{"id": 1, "currency": 0, "product_price": 30,
                                                      "products": {"1": 2, "3": 1}, "sold_out": False}],
                                "top_tradeline": {"slots_limit": 3, "slots": [
                                    {"id": 1, "product_id": 1, "product_count": 5, "product_price": 2,
                                     "is_rare": False, "sold_out": False}]},
                                "loot_boxes": [{"box_type": 0, "price": 1, "reward": {
                                    "products": [{"product_id": 1, "product_count": 2}],
                                    "quelt_bucks": 0, "quelt_coins": 3}}],
                                "expire_time": 1700003600, "shuffle_price": 5})),
          ("souk-null", "null"),
          ("souk-bad-keys", '{"bottom_tradeline":[{"id":1,"products":{"x":1,"2":1e100,"":3}}]}'),
          ("souk-not-an-object", '[1, 2]')],
    118: [("lootbox-bad-reward", '{"loot_boxes":[{"box_type":1,"reward":{"products":3}}]}')],
}


def server_answers():
    for operation, answers in SERVER_ANSWERS.items():
        for name, body in answers:
            write("server_answers", f"{operation:02d}-{name}", bytes([operation, 0]) + body.encode())
    # The balance answers through the queue's own route, plain and compressed.
    for path in sorted(SAMPLES.glob("*.json")):
        text = path.read_text(encoding="utf-8")
        write("server_answers", f"29-{path.stem}", bytes([29, 0]) + text.encode())
    write("server_answers", "12-levels-compressed", bytes([12, 0x80]) + compressed(sample("level.json")).encode())
    write("server_answers", "29-error-400",
          bytes([29, 9]) + json.dumps({"code": 400, "status": 400, "name": "Bad Request",
                                       "type": "wire", "message": ["header missing"]}).encode())
    write("server_answers", "29-maintenance-700", bytes([29, 15]) + b'{"id":1,"action":"a","title":"t"}')
    for number in BAD_NUMBERS:
        write("server_answers", f"12-levels-{number}",
              bytes([12, 0]) + ('{"config":%s,"levels":[{"id":%s,"experience":0}]}' % (number, number)).encode())
        write("server_answers", f"15-timers-{number}",
              bytes([15, 0]) + ('[{"id":1,"time":%s,"price":%s}]' % (number, number)).encode())


def gzip_base64():
    for path in sorted(SAMPLES.glob("*.json"))[:4]:
        write("gzip_base64", f"answer-{path.stem}", b"\0" + compressed(path.read_text())[1:-1].encode())
    utf16 = gzip.compress("\ufeff{\"a\":1}".encode("utf-16-le"), mtime=0)
    write("gzip_base64", "answer-utf16", b"\0" + base64.b64encode(utf16))
    write("gzip_base64", "answer-not-base64", b"\0not base64!")
    write("gzip_base64", "raw-gzip", b"\1" + gzip.compress(b"hello", mtime=0))
    write("gzip_base64", "raw-two-members", b"\1" + gzip.compress(b"a", mtime=0) + gzip.compress(b"b", mtime=0))


def secret_mask():
    write("secret_mask", "login", b"\0" + LOGIN.encode())
    write("secret_mask", "nested", b"\x84" + json.dumps({"list": [{"user": {"token": "x"}}]}).encode())
    write("secret_mask", "line", b"\7GET /v1/user?device_id=abc&token=xyz Authorization: Bearer abc.def")
    write("secret_mask", "profile", b"\x21" + sample("profile.json").encode())
    # An error text that quotes the token, as a query and as JSON written inside the string.
    write("secret_mask", "quoted-in-text", b"\0" + json.dumps(
        {"error": "rejected access_token=access-4Zq1pL0xY&type=android",
         "detail": json.dumps({"access_token": "access-4Zq1pL0xY"})}).encode())
    for number in BAD_NUMBERS[:6]:
        write("secret_mask", f"number-{number}", b"\0" + ('{"n":%s,"token":"t"}' % number).encode())


def local_data():
    entries = [{"kind": "PendingPurchase", "data": {"id": "p1", "orderId": "GPA.1", "token": "tok"}},
               {"kind": "LocalReuqestDataKeeper",
                "data": {"Items": [{"Url": "/v1/game/level", "Hash": "lv1", "PreloadedHash": "lv1",
                                    "Answer": sample("level.json"), "AnswerSecretHash": 12345}]}}]
    good = json.dumps({"format": "fd-local-data", "version": 1, "entries": entries})
    write("local_data", "fresh", b"\0" + good.encode())
    write("local_data", "stale", b"\1" + good.encode())
    write("local_data", "unknown-kind", b"\0" + json.dumps(
        {"format": "fd-local-data", "version": 1, "entries": [{"kind": "Later", "data": {}}]}).encode())
    for number in BAD_NUMBERS[:6]:
        write("local_data", f"version-{number}",
              b"\0" + ('{"format":"fd-local-data","version":%s,"entries":[]}' % number).encode())
        write("local_data", f"hash-{number}", b"\0" + good.replace("12345", number).encode())


def prefs():
    values = [{"key": "UserAgreementFlagKey", "type": "int", "value": 1},
              {"key": "device-1.Volume", "type": "float", "value": 0.5},
              {"key": "DeviceId", "type": "string", "value": "device-1"}]
    whole = json.dumps({"format": "fd-prefs", "version": 1, "values": values})
    write("prefs", "prefs", whole)
    # A file cut short: what reads of it is recovered entry by entry.
    write("prefs", "prefs-cut", whole[:len(whole) * 2 // 3])
    for number in BAD_NUMBERS:
        write("prefs", f"number-{number}", json.dumps(
            {"format": "fd-prefs", "version": 1, "values": []}).replace(
            '"values": []', '"values": [{"key": "i", "type": "int", "value": %s}, '
                            '{"key": "f", "type": "float", "value": %s}]' % (number, number)))


def localization():
    write("localization", "csv", b"\0Title,ignored\n, en , ar\nHELLO,Hello,\"Mar,haba\"\nBYE,Bye,\"a\"\"b\"\r\n")
    write("localization", "record",
          b"\1" + b'{"lng": "pt-BR", "ver": 4, "objs": [{"typ": 1, "key": "A", "val": "a"}, {"typ": 0, "key": "B"}]}')
    write("localization", "record-huge-version", b"\1" + b'{"lng": "en", "ver": 1e100, "objs": []}')
    write("localization", "translation",
          b"\2" + json.dumps({"code": "en", "name": "English",
                              "terms": {"UICommon/SKIP_BUTTON_TEXT": "Skip"}}).encode())


def settings_assets():
    kinds = ["BuildSettings", "NetworkSettings", "CityMapSettings", "ScriptableObjectsPathHandler"]
    for index, name in enumerate(kinds):
        text = (SETTINGS / f"{name}.json").read_text(encoding="utf-8")
        write("settings_assets", name, bytes([index]) + text.encode())
        for number in ["1e400", "1e100", "-9223372036854775809"]:
            # Every number of the shipped file out of range at once.
            write("settings_assets", f"{name}-{number}",
                  bytes([index]) + re.sub(r"(?<=: )-?\d+(\.\d+)?", number, text).encode())


if __name__ == "__main__":
    server_answers()
    gzip_base64()
    secret_mask()
    local_data()
    prefs()
    localization()
    settings_assets()
