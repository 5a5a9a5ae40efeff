/*
 * Defines the game's fixed text keys and builds the keys of single objects from numbers or texts.
 * One macro list is the source of the fixed keys: it is expanded here into string constants and in
 * the matching source file into the Members table, so a new row appears in both without further
 * edits. Object keys come from patterns with "{0}" and "{1}" slots; a builder turns its numbers
 * into decimal text with Text and hands them to Fill together with its pattern. The class has no
 * instance state, so the calls need no order.
 */
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "vocabulary/Id.h"

// The fixed localization keys, in declaration order: X(member, key). For most members the key
// is the member's name; the rows where it differs are the ones to check by eye.
#define FD_LOCALIZATION_KEY_CONSTANTS(X)                                                                    \
    X(FB_LOGOUT_CONFIRM_MESSAGE, "FB_LOGOUT_CONFIRM_MESSAGE")                                               \
    X(NOT_AVAILABLE, "NOT_AVAILABLE")                                                                       \
    X(REPAIR_LABEL, "BUTTON_REPAIR_LABEL")                                                                  \
    X(CLEAR_LABEL, "BUTTON_CLEAR_LABEL")                                                                    \
    X(MERGE_LABEL, "BUTTON_MERGE_LABEL")                                                                    \
    X(UPGRADE_LABEL, "BUTTON_UPGRADE_LABEL")                                                                \
    X(TAKE_LABEL, "BUTTON_TAKE_LABEL")                                                                      \
    X(CLAIM_LABEL, "BUTTON_CLAIM_LABEL")                                                                    \
    X(REVEAL_LABEL, "BUTTON_REVEAL_LABEL")                                                                  \
    X(BUILDINGSHOP_ITEM_LABEL_UNLOCKS_AT_LVL, "BUILDINGSHOP_ITEM_LABEL_UNLOCKS_AT_LVL")                     \
    X(BUILDINGSHOP_ITEM_LABEL_UNLOCKS_AT_DISCOVERY, "BUILDINGSHOP_ITEM_LABEL_UNLOCKS_AT_DISCOVERY")         \
    X(DAILYBONUS_ITEM_LABEL_DAY, "DAILYBONUS_ITEM_LABEL_DAY")                                               \
    X(PURCHASED_OFFER, "PURCHASED_OFFER")                                                                   \
    X(SHARED_LABEL_SUCCESS, "SHARED_LABEL_SUCCESS")                                                         \
    X(SHARED_LABEL_UNLOCKED_AT_LEVEL, "SHARED_LABEL_UNLOCKED_AT_LEVEL")                                     \
    X(SHARED_LABEL_UNLOCKED, "SHARED_LABEL_UNLOCKED")                                                       \
    X(AUCTION_LABEL_SHOP, "AUCTION_LABEL_SHOP")                                                             \
    X(AUCTION_LABEL_MARKET, "AUCTION_LABEL_MARKET")                                                         \
    X(AUCTION_MSG_REMOVE_ITEM, "AUCTION_MSG_REMOVE_ITEM")                                                   \
    X(AUCTION_MSG_REMOVE_ITEM_FREE, "AUCTION_MSG_REMOVE_ITEM_FREE")                                         \
    X(AUCTION_LABEL_PRODUCT_NAME, "AUCTION_LABEL_PRODUCT_NAME")                                             \
    X(TRADE_REMOVE_LOT_ERROR_MSG_TITLE, "TRADE_REMOVE_LOT_ERROR_MSG_TITLE")                                 \
    X(TRADE_REMOVE_LOT_ERROR_MSG_TEXT, "TRADE_REMOVE_LOT_ERROR_MSG_TEXT")                                   \
    X(TRADE_WATCH_AD_SHOP, "TRADE_WATCH_AD_SHOP")                                                           \
    X(TRADE_WATCH_AD_MARKET, "TRADE_WATCH_AD_MARKET")                                                       \
    X(TRADE_CANCEL_AD_MARKET, "TRADE_CANCEL_AD_MARKET")                                                     \
    X(INFO_BTN_GO_TO_BUILDING, "UICommon/INFO_BTN_GO_TO")                                                   \
    X(SETTINGS_SOCIAL_BTN_LOGIN, "SETTINGS_SOCIAL_BTN_LOGIN")                                               \
    X(SETTINGS_SOCIAL_BTN_LOGOUT, "SETTINGS_SOCIAL_BTN_LOGOUT")                                             \
    X(SETTINGS_GAME_VERSION, "SETTINGS_GAME_VERSION")                                                       \
    X(FREE_LABEL, "FREE_LABEL")                                                                             \
    X(NOT_ENOUGH_SPACE_TO_BUILD, "NOT_ENOUGH_SPACE_TO_BUILD")                                               \
    X(NO_SPACE_ON_MAP, "NO_SPACE_ON_MAP")                                                                   \
    X(SHARED_BTN_UPGRADE, "SHARED_BTN_UPGRADE")                                                             \
    X(QUESTS_BTN_UPGRADE_IN_PROGRESS, "QUESTS_BTN_UPGRADE_IN_PROGRESS")                                     \
    X(QUESTS_BTN_BUILD, "QUESTS_BTN_BUILD")                                                                 \
    X(QUESTS_BTN_BUILD_IN_PROGRESS, "QUESTS_BTN_BUILD_IN_PROGRESS")                                         \
    X(QUESTS_BTN_GO_THERE, "QUESTS_BTN_GO_THERE")                                                           \
    X(QUESTS_AUCTION_SELL_TITLE, "QUESTS_AUCTION_SELL_TITLE")                                               \
    X(QUESTS_AUCTION_SELL_DESCRIPTION, "QUESTS_AUCTION_SELL_DESCRIPTION")                                   \
    X(QUESTS_AUCTION_PURCHASE_TITLE, "QUESTS_AUCTION_PURCHASE_TITLE")                                       \
    X(QUESTS_AUCTION_PURCHASE_DESCRIPTION, "QUESTS_AUCTION_PURCHASE_DESCRIPTION")                           \
    X(QUESTS_COMPLETE_ORDER_TITLE, "QUESTS_COMPLETE_ORDER_TITLE")                                           \
    X(QUESTS_COMPLETE_ORDER_DESCRIPTION, "QUESTS_COMPLETE_ORDER_DESCRIPTION")                               \
    X(QUESTS_PRODUCE_PRODUCT, "QUESTS_PRODUCE_PRODUCT")                                                     \
    X(QUESTS_COMPLETE_WIN_BURGERS_TITLE, "QUESTS_COMPLETE_WIN_BURGERS_TITLE")                               \
    X(QUESTS_COMPLETE_WIN_BURGERS_DESCRIPTION, "QUESTS_COMPLETE_WIN_BURGERS_DESCRIPTION")                   \
    X(QUESTS_COMPLETE_UPGRADE_POWER_STATION_TITLE, "QUESTS_COMPLETE_UPGRADE_POWER_STATION_TITLE")           \
    X(QUESTS_COMPLETE_UPGRADE_POWER_STATION_DESCRIPTION,                                                    \
      "QUESTS_COMPLETE_UPGRADE_POWER_STATION_DESCRIPTION")                                                  \
    X(TOOLTIP_UNLOCK_LABEL, "TOOLTIP_UNLOCK_LABEL")                                                         \
    X(MESSAGES_ITEM_BTN_GET, "MESSAGES_ITEM_BTN_GET")                                                       \
    X(MESSAGES_ITEM_GIFT_TITLE_NEW_GIFT, "MESSAGES_ITEM_GIFT_TITLE_NEW_GIFT")                               \
    X(MESSAGES_ITEM_HELP_TITLE_NEW_MESSAGE, "MESSAGES_ITEM_HELP_TITLE_NEW_MESSAGE")                         \
    X(MESSAGES_ITEM_SYSTEM_TITLE_SYSTEM_MESSAGE, "MESSAGES_ITEM_SYSTEM_TITLE_SYSTEM_MESSAGE")               \
    X(MESSAGES_ITEM_GIFT_DESC, "MESSAGES_ITEM_GIFT_DESC")                                                   \
    X(MESSAGES_ITEM_HELP_DESC, "MESSAGES_ITEM_HELP_DESC")                                                   \
    X(UPGRADEPANEL_TOOLTIP_SPEED, "UPGRADEPANEL_TOOLTIP_SPEED")                                             \
    X(UPGRADEPANEL_TOOLTIP_CRYSTAL, "UPGRADEPANEL_TOOLTIP_CRYSTAL")                                         \
    X(UPGRADEPANEL_TOOLTIP_SLOT, "UPGRADEPANEL_TOOLTIP_SLOT")                                               \
    X(UPGRADEPANEL_TOOLTIP_EXP, "UPGRADEPANEL_TOOLTIP_EXP")                                                 \
    X(UPGRADEPANEL_TOOLTIP_INCREASE_MONEY_POOL, "UPGRADEPANEL_TOOLTIP_INCREASE_MONEY_POOL")                 \
    X(UPGRADE_PANEL_BUILDING_NAME_WITH_LEVEL, "UPGRADE_PANEL_BUILDING_NAME_WITH_LEVEL")                     \
    X(UPGRADE_PANEL_BUILDING_LEVEL, "UPGRADE_PANEL_BUILDING_LEVEL")                                         \
    X(UPGRADEPANEL_LABEL_NEW_BUILDINGS, "UPGRADEPANEL_LABEL_NEW_BUILDINGS")                                 \
    X(UPGRADEPANEL_LABEL_NEW_LEVEL, "UPGRADEPANEL_LABEL_NEW_LEVEL")                                         \
    X(FXPOPUP_MSG_QUEST_FINISHED, "FXPOPUP_MSG_QUEST_FINISHED")                                             \
    X(FXPOPUP_MSG_ORDERDESK_FINISHED, "FXPOPUP_MSG_ORDERDESK_FINISHED")                                     \
    X(FXPOPUP_MSG_ACHIEVEMENT_EARNED, "FXPOPUP_MSG_ACHIEVEMENT_EARNED")                                     \
    X(FXPOPUP_MSG_WAREHOUSE_INCREASED, "FXPOPUP_MSG_WAREHOUSE_INCREASED")                                   \
    X(SHARED_BTN_REPAIR, "SHARED_BTN_REPAIR")                                                               \
    X(QUESTS_LABEL_UNLOCK_NEXT_LVL, "QUESTS_LABEL_UNLOCK_NEXT_LVL")                                         \
    X(QUESTS_LABEL_NEW_QUEST_SOON, "QUESTS_LABEL_NEW_QUEST_SOON")                                           \
    X(QUESTS_COLLECT_TAXES_TITLE, "QUESTS_COLLECT_TAXES_TITLE")                                             \
    X(QUESTS_COLLECT_TAXES_ABOUT, "QUESTS_COLLECT_TAXES_ABOUT")                                             \
    X(QUESTS_SOCIAL_LOGIN_TITLE, "QUESTS_SOCIAL_LOGIN_TITLE")                                               \
    X(QUESTS_SOCIAL_LOGIN_DESCRIPTION, "QUESTS_SOCIAL_LOGIN_DESCRIPTION")                                   \
    X(CROP_TOOLTIP_TEXT, "CROP_TOOLTIP_TEXT")                                                               \
    X(SHARED_TOOLTIP_DESC_TRADE, "SHARED_TOOLTIP_DESC_TRADE")                                               \
    X(SHARED_TOOLTIP_GET_FROM, "SHARED_TOOLTIP_GET_FROM")                                                   \
    X(SHARED_TOOLTIP_GET_FROM_UNLOCKED, "SHARED_TOOLTIP_GET_FROM_UNLOCKED")                                 \
    X(NONPLAYABLEBUILD_COMING_SOON, "NONPLAYABLEBUILD_COMING_SOON")                                         \
    X(BUILDING_HINT_WAREHOUSE_FULL, "BUILDING_HINT_WAREHOUSE_FULL")                                         \
    X(DROPDOWNLIST_ELEMENT_NOT_CHOSEN_LABEL, "DROPDOWNLIST_ELEMENT_NOT_CHOSEN_LABEL")                       \
    X(ACHIEVEMENTS_LABEL_ACHIEVEMENTS, "ACHIEVEMENTS_LABEL_ACHIEVEMENTS")                                   \
    X(CAN_BE_OBTAINED_CHARACTER, "CAN_BE_OBTAINED_CHARACTER")                                               \
    X(WAS_ONLINE_LONG_TIME_AGO_TITLE, "WAS_LONG_TIME_AGO_TITLE")                                            \
    X(WAS_ONLINE_LONG_TIME_AGO_BODY, "WAS_LONG_TIME_AGO_TEXT")                                              \
    X(SEED_FULL_CAPACITY_TITLE, "SEED_FULL_CAPACITY_TITLE")                                                 \
    X(SEED_FULL_CAPACITY_BODY, "SEED_FULL_CAPACITY_TEXT")                                                   \
    X(AGRO_FULL, "AGRO_FULL")                                                                               \
    X(AGRO_EMPTY, "AGRO_EMPTY")                                                                             \
    X(SHARED_BTN_OK, "SHARED_BTN_OK")                                                                       \
    X(SHARED_BTN_CANCEL, "SHARED_BTN_CANCEL")                                                               \
    X(SHARED_BTN_YES, "SHARED_BTN_YES")                                                                     \
    X(SHARED_BTN_NO, "SHARED_BTN_NO")                                                                       \
    X(SHARED_BTN_SEND, "SHARED_BTN_SEND")                                                                   \
    X(SHARED_TOOLTIP_LABEL_QUELT_COINS, "SHARED_TOOLTIP_LABEL_QUELT_COINS")                                 \
    X(SHARED_TOOLTIP_LABEL_QUELT_PREM, "SHARED_TOOLTIP_LABEL_QUELT_PREM")                                   \
    X(ORDERDESK_POPUP_LABEL_CONFIRM, "ORDERDESK_POPUP_LABEL_CONFIRM")                                       \
    X(ORDERDESK_POPUP_MESSAGE_SEND_TRUCK, "ORDERDESK_POPUP_MESSAGE_SEND_TRUCK")                             \
    X(ORDERDESK_POPUP_TOOLBOX, "ORDERDESK_POPUP_TOOLBOX")                                                   \
    X(DUALCONNPOPUP_LABEL_DUAL_CONNECTION, "DUALCONNPOPUP_LABEL_DUAL_CONNECTION")                           \
    X(DUALCONNPOPUP_MSG_DUAL_CONNECTION, "DUALCONNPOPUP_MSG_DUAL_CONNECTION")                               \
    X(DUALCONNPOPUP_BTN_RELOAD_GAME, "DUALCONNPOPUP_BTN_RELOAD_GAME")                                       \
    X(FRIEND_LABEL_GIFT_SENDED_DONE, "FRIEND_LABEL_GIFT_SENDED_DONE")                                       \
    X(FRIEND_MSG_GIFT_SENDED_DONE, "FRIEND_MSG_GIFT_SENDED_DONE")                                           \
    X(FRIEND_LABEL_GIFT_SEND_ERROR, "FRIEND_LABEL_GIFT_SEND_ERROR")                                         \
    X(FRIEND_MSG_GIFT_SEND_ERROR, "FRIEND_MSG_GIFT_SEND_ERROR")                                             \
    X(ASKHELPFAILED_LABEL_ASK_FOR_HELP_FAIL, "ASKHELPFAILED_LABEL_ASK_FOR_HELP_FAIL")                       \
    X(ASKHELPFAILED_MSG_ALREADY_ASKED_FOR_HELP, "ASKHELPFAILED_MSG_ALREADY_ASKED_FOR_HELP")                 \
    X(FULLWHPOPUP_LABEL_FULL_WAREHOUSE, "FULLWHPOPUP_LABEL_FULL_WAREHOUSE")                                 \
    X(FULLWHPOPUP_MSG_ASK_INCREASE_WAREHOUSE_CAPACITY, "FULLWHPOPUP_MSG_ASK_INCREASE_WAREHOUSE_CAPACITY")   \
    X(FULLWHPOPUP_MSG_MAX_CAPACITY, "FULLWHPOPUP_MSG_MAX_CAPACITY")                                         \
    X(NOCONNECTIONPOPUP_LABEL_NO_CONNECTION, "NOCONNECTIONPOPUP_LABEL_NO_CONNECTION")                       \
    X(NOCONNECTIONPOPUP_MSG_NO_CONNECTION, "NOCONNECTIONPOPUP_MSG_NO_CONNECTION")                           \
    X(ERRORRESTARTPOPUP_LABEL_ERROR, "ERRORRESTARTPOPUP_LABEL_ERROR")                                       \
    X(QUITGAMEPOPUP_LABEL_QUIT_GAME, "QUITGAMEPOPUP_LABEL_QUIT_GAME")                                       \
    X(QUITGAMEPOPUP_MSG_REALLY_WANT_QUIT, "QUITGAMEPOPUP_MSG_REALLY_WANT_QUIT")                             \
    X(BUYPOPUP_LABEL_CONFIRM, "BUYPOPUP_LABEL_CONFIRM")                                                     \
    X(BUYERRORPOPUP_LABEL_SHOPPING_SYSTEM, "BUYERRORPOPUP_LABEL_SHOPPING_SYSTEM")                           \
    X(BUYERRORPOPUP_MSG_PRODUCT_UNAVAILABLE, "BUYERRORPOPUP_MSG_PRODUCT_UNAVAILABLE")                       \
    X(ACCOUNTBINDING_KEEP_CURRENT_LOGOUT_TITLE, "ACCOUNTBINDING_KEEP_CURRENT_LOGOUT_TITLE")                 \
    X(ACCOUNTBINDING_KEEP_CURRENT_LOGOUT_TEXT, "ACCOUNTBINDING_KEEP_CURRENT_LOGOUT_TEXT")                   \
    X(ACCOUNTBINDING_LOST_ANOTHER_TITLE, "ACCOUNTBINDING_LOST_ANOTHER_TITLE")                               \
    X(ACCOUNTBINDING_LOST_ANOTHER_TEXT, "ACCOUNTBINDING_LOST_ANOTHER_TEXT")                                 \
    X(ACCOUNTBINDING_LOST_CURRENT_TITLE, "ACCOUNTBINDING_LOST_CURRENT_TITLE")                               \
    X(ACCOUNTBINDING_LOST_CURRENT_TEXT, "ACCOUNTBINDING_LOST_CURRENT_TEXT")                                 \
    X(LOGOUTPOPUP_LABEL_SORRY_MAYOR, "LOGOUTPOPUP_LABEL_SORRY_MAYOR")                                       \
    X(LOGOUTPOPUP_MSG_CHANGE_ACCOUNT, "LOGOUTPOPUP_MSG_CHANGE_ACCOUNT")                                     \
    X(ACCOUNTBINDING_SUCCESS_LABEL, "ACCOUNTBINDING_SUCCESS_LABEL")                                         \
    X(ACCOUNTBINDING_SUCCESS_TEXT, "ACCOUNTBINDING_SUCCESS_TEXT")                                           \
    X(CHANGEACCOUNT_CITY_LEVEL, "CHANGEACCOUNT_CITY_LEVEL")                                                 \
    X(AMAZONCARDPOPUP_MSG_PURCHASE_SUCCESS, "AMAZONCARDPOPUP_MSG_PURCHASE_SUCCESS")                         \
    X(VIDEOREWARDPOPUP_LABEL_CLAIM_YOUR_REWARD, "VIDEOREWARDPOPUP_LABEL_CLAIM_YOUR_REWARD")                 \
    X(VIDEOREWARDPOPUP_BTN_CLAIM, "VIDEOREWARDPOPUP_BTN_CLAIM")                                             \
    X(UPGRADEPOPUP_LABEL_UPDATE_AVAILABLE, "UPGRADEPOPUP_LABEL_UPDATE_AVAILABLE")                           \
    X(UPGRADEPOPUP_BTN_UPDATE, "UPGRADEPOPUP_BTN_UPDATE")                                                   \
    X(UPGRADEPOPUP_TEXT_DESCRIPTION, "UPGRADEPOPUP_TEXT_DESCRIPTION")                                       \
    X(SERVERERROR_TEXT_POPUP, "SERVERERROR_TEXT_POPUP")                                                     \
    X(POORCONNECTION_LABEL_ERROR, "POORCONNECTION_LABEL_ERROR")                                             \
    X(POORCONNECTION_MSG_RESTART_GAME, "POORCONNECTION_MSG_RESTART_GAME")                                   \
    X(SERVERERROR_NO_MONEY, "SERVERERROR_NO_MONEY")                                                         \
    X(SERVERERROR_CANTPLACEBUILDING, "SERVERERROR_CANTPLACEBUILDING")                                       \
    X(BILLINGERRORPOPUP_LABEL_BILLING_ERROR, "BILLINGERRORPOPUP_LABEL_BILLING_ERROR")                       \
    X(BILLINGERRORPOPUP_MSG_BILLING_ERROR, "BILLINGERRORPOPUP_MSG_BILLING_ERROR")                           \
    X(BILLINGERRORPOPUP_BTN_SUPPORT, "BILLINGERRORPOPUP_BTN_SUPPORT")                                       \
    X(BILLINGERRORPOPUP_LABEL_BILLING_NOTSUPPORTED, "BILLINGERRORPOPUP_LABEL_BILLING_NOTSUPPORTED")         \
    X(BILLINGERRORPOPUP_MSG_BILLING_NOTSUPPORTED, "BILLINGERRORPOPUP_MSG_BILLING_NOTSUPPORTED")             \
    X(SERVERERROR_LOTWASCHANGED, "SERVERERROR_LOTWASCHANGED")                                               \
    X(UPGRADE_REWARD_NEW_SLOT_LABEL, "UPGRADE_REWARD_NEW_SLOT_LABEL")                                       \
    X(UPGRADE_MSG_ERROR, "UPGRADE_MSG_ERROR")                                                               \
    X(UPGRADE_LABEL_ERROR, "UPGRADE_LABEL_ERROR")                                                           \
    X(FINISHPRODPOPUP_MSG_FIRST_FINISH_PRODUCTION, "FINISHPRODPOPUP_MSG_FIRST_FINISH_PRODUCTION")           \
    X(QUELTGEM_TTL_NOT_VALID_EMAIL, "QUELTGEM_TTL_NOT_VALID_EMAIL")                                         \
    X(QUELTGEM_MSG_NOT_VALID_EMAIL, "QUELTGEM_MSG_NOT_VALID_EMAIL")                                         \
    X(NO_ADS_AVAILABLE_FOR_REGION, "NO_ADS_AVAILABLE_FOR_REGION")                                           \
    X(GIFT_CARD_LICENSE_AMAZON, "GIFT_CARD_LICENSE_AMAZON")                                                 \
    X(GIFT_CARD_LICENSE_SOUQ, "GIFT_CARD_LICENSE_SOUQ")                                                     \
    X(GIFT_CARD_LICENSE_VISA, "GIFT_CARD_LICENSE_VISA")                                                     \
    X(DOWNLOAD_BUTTON, "DOWNLOAD_BUTTON")                                                                   \
    X(LOCKED_SECTOR, "LOCKED_SECTOR")                                                                       \
    X(DROP_BTN_TEXT_PRICE, "DROP_BTN_TEXT_PRICE")                                                           \
    X(GAME_OVER_LABEL, "GAME_OVER_LABEL")                                                                   \
    X(GAME_OVER_MSG, "GAME_OVER_MSG")                                                                       \
    X(SOFT_TUTORIAL_REPLIC_LETS_BUILD_CASINO, "SOFT_TUTORIAL_REPLIC_LETS_BUILD_CASINO")                     \
    X(SOFT_TUTORIAL_PLACE_CASINO_TO_MARKED_ZONE, "SOFT_TUTORIAL_PLACE_CASINO_TO_MARKED_ZONE")               \
    X(SOFT_TUTORIAL_REPLIC_LETS_REPAIR_CASINO, "SOFT_TUTORIAL_REPLIC_LETS_REPAIR_CASINO")                   \
    X(SOFT_TUTORIAL_REPLIC_LETS_FREE_SPIN, "SOFT_TUTORIAL_REPLIC_LETS_FREE_SPIN")                           \
    X(SOFT_TUTORIAL_REPLIC_I_KNEW_THAT_YOU_QUALIFIED, "SOFT_TUTORIAL_REPLIC_I_KNEW_THAT_YOU_QUALIFIED")     \
    X(SOFT_TUTORIAL_REPLIC_AT_ANY_TIME_YOU_CAN_CONVERT, "SOFT_TUTORIAL_REPLIC_AT_ANY_TIME_YOU_CAN_CONVERT") \
    X(SOFT_TUTORIAL_REPLIC_CITIZENS_LACK_ELECTRICITY, "SOFT_TUTORIAL_REPLIC_CITIZENS_LACK_ELECTRICITY")     \
    X(SOFT_TUTORIAL_REPLIC_WE_NEED_BATTERIES, "SOFT_TUTORIAL_REPLIC_WE_NEED_BATTERIES")                     \
    X(SOFT_TUTORIAL_REPLIC_DONT_WORRY_ILL_HELP_YOU, "SOFT_TUTORIAL_REPLIC_DONT_WORRY_ILL_HELP_YOU")         \
    X(SOFT_TUTORIAL_REPLIC_LETS_TRADE_FOR_BATTERY, "SOFT_TUTORIAL_REPLIC_LETS_TRADE_FOR_BATTERY")           \
    X(SOFT_TUTORIAL_REPLIC_EACH_UPGRADE_ALLOWS_MORE_RESIDENTALS,                                            \
      "SOFT_TUTORIAL_REPLIC_EACH_UPGRADE_ALLOWS_MORE_RESIDENTALS")                                          \
    X(SOFT_TUTORIAL_REPLIC_NOT_ENOUGH_SPACE_TO_CONSTRUCT,                                                   \
      "SOFT_TUTORIAL_REPLIC_NOT_ENOUGH_SPACE_TO_CONSTRUCT")                                                 \
    X(SOFT_TUTORIAL_REPLIC_WE_DONT_HAVE_AXES, "SOFT_TUTORIAL_REPLIC_WE_DONT_HAVE_AXES")                     \
    X(SOFT_TUTORIAL_REPLIC_WE_NEED_TO_COMPLETE_STEPS, "SOFT_TUTORIAL_REPLIC_WE_NEED_TO_COMPLETE_STEPS")     \
    X(SOFT_TUTORIAL_REPLIC_COMPLETE_TRADE_FOR_AXES, "SOFT_TUTORIAL_REPLIC_COMPLETE_TRADE_FOR_AXES")         \
    X(SOFT_TUTORIAL_REPLIC_WE_NEED_BREAD, "SOFT_TUTORIAL_REPLIC_WE_NEED_BREAD")                             \
    X(SOFT_TUTORIAL_REPLIC_HI_I_AM_TOM, "SOFT_TUTORIAL_REPLIC_HI_I_AM_TOM")                                 \
    X(SOFT_TUTORIAL_REPLIC_PLANTING_CROPS, "SOFT_TUTORIAL_REPLIC_PLANTING_CROPS")                           \
    X(SOFT_TUTORIAL_REPLIC_WELL_DONE_FARM, "SOFT_TUTORIAL_REPLIC_WELL_DONE_FARM")                           \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_4_NOT_ENOUGH_SPACE, "SOFT_TUTORIAL_REPLIC_LEVEL_4_NOT_ENOUGH_SPACE")       \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_4_NOT_ENOUGH_RESOURCES,                                                    \
      "SOFT_TUTORIAL_REPLIC_LEVEL_4_NOT_ENOUGH_RESOURCES")                                                  \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_4_LETS_GET_RESOURCES, "SOFT_TUTORIAL_REPLIC_LEVEL_4_LETS_GET_RESOURCES")   \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_4_LETS_DO_FIRST_STEP, "SOFT_TUTORIAL_REPLIC_LEVEL_4_LETS_DO_FIRST_STEP")   \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_4_LETS_REPAIR_CITY_OD, "SOFT_TUTORIAL_REPLIC_LEVEL_4_LETS_REPAIR_CITY_OD") \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_4_COMPLETE_CITY_ORDER, "SOFT_TUTORIAL_REPLIC_LEVEL_4_COMPLETE_CITY_ORDER") \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_4_NEED_BREAD, "SOFT_TUTORIAL_REPLIC_LEVEL_4_NEED_BREAD")                   \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_4_FARM_QUESTS_INTRO, "SOFT_TUTORIAL_REPLIC_LEVEL_4_FARM_QUESTS_INTRO")     \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_4_PLANTING_CROPS, "SOFT_TUTORIAL_REPLIC_LEVEL_4_PLANTING_CROPS")           \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_4_REWARD, "SOFT_TUTORIAL_REPLIC_LEVEL_4_REWARD")                           \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_4_CITY_ORDER_READY_TO_SEND,                                                \
      "SOFT_TUTORIAL_REPLIC_LEVEL_4_CITY_ORDER_READY_TO_SEND")                                              \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_4_UNLOCK_CINEMA_AREA_RESOURCES,                                            \
      "SOFT_TUTORIAL_REPLIC_LEVEL_4_UNLOCK_CINEMA_AREA_RESOURCES")                                          \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_4_LETS_UNLOCK_CINEMA_AREA,                                                 \
      "SOFT_TUTORIAL_REPLIC_LEVEL_4_LETS_UNLOCK_CINEMA_AREA")                                               \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_4_CONNECT_CINEMA_TO_ROAD,                                                  \
      "SOFT_TUTORIAL_REPLIC_LEVEL_4_CONNECT_CINEMA_TO_ROAD")                                                \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_4_WATCH_VIDEO, "SOFT_TUTORIAL_REPLIC_LEVEL_4_WATCH_VIDEO")                 \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_5_HEAVY_OD_INTRO, "SOFT_TUTORIAL_REPLIC_LEVEL_5_HEAVY_OD_INTRO")           \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_5_HEAVY_OD_TOOLBOX, "SOFT_TUTORIAL_REPLIC_LEVEL_5_HEAVY_OD_TOOLBOX")       \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_5_HEAVY_OD_FIRST_ORDER,                                                    \
      "SOFT_TUTORIAL_REPLIC_LEVEL_5_HEAVY_OD_FIRST_ORDER")                                                  \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_5_HEAVY_OD_TOOLS, "SOFT_TUTORIAL_REPLIC_LEVEL_5_HEAVY_OD_TOOLS")           \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_5_HEAVY_OD_UPGRADE_WAREHOUSE,                                              \
      "SOFT_TUTORIAL_REPLIC_LEVEL_5_HEAVY_OD_UPGRADE_WAREHOUSE")                                            \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_6_FARM_OD_INTRO, "SOFT_TUTORIAL_REPLIC_LEVEL_6_FARM_OD_INTRO")             \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_6_FARM_OD_TOOLBOX, "SOFT_TUTORIAL_REPLIC_LEVEL_6_FARM_OD_TOOLBOX")         \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_6_FARM_OD_FIRST_ORDER, "SOFT_TUTORIAL_REPLIC_LEVEL_6_FARM_OD_FIRST_ORDER") \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_6_FARM_OD_TOOLS, "SOFT_TUTORIAL_REPLIC_LEVEL_6_FARM_OD_TOOLS")             \
    X(SOFT_TUTORIAL_REPLIC_LEVEL_6_FARM_OD_UPGRADE_CITY_HALL,                                               \
      "SOFT_TUTORIAL_REPLIC_LEVEL_6_FARM_OD_UPGRADE_CITY_HALL")                                             \
    X(TUTORIAL_REPLIC_FARM_ORDER_DESK, "TUTORIAL_REPLIC_FARM_ORDER_DESK")                                   \
    X(TUTORIAL_REPLIC_FARM_BUILD_FLOURMILL, "TUTORIAL_REPLIC_FARM_BUILD_FLOURMILL")                         \
    X(TUTORIAL_REPLIC_PRODUCE_FLOUR, "TUTORIAL_REPLIC_PRODUCE_FLOUR")                                       \
    X(TUTORIAL_REPLIC_FINISH_ORDER_FARM_DESK, "TUTORIAL_REPLIC_FINISH_ORDER_FARM_DESK")                     \
    X(TUTORIAL_FINISH_HARD_TUTORAL, "TUTORIAL_FINISH_HARD_TUTORAL")                                         \
    X(TUTORIAL_REPLIC_HELLO, "TUTORIAL_REPLIC_HELLO")                                                       \
    X(TUTORIAL_REPLIC_OPEN_ROAD_PANEL, "TUTORIAL_REPLIC_OPEN_ROAD_PANEL")                                   \
    X(TUTORIAL_REPLIC_BUILD_ROAD, "TUTORIAL_REPLIC_BUILD_ROAD")                                             \
    X(TUTORIAL_REPLIC_REPLACE_DUPLEX, "TUTORIAL_REPLIC_REPLACE_DUPLEX")                                     \
    X(TUTORIAL_REPLIC_FINISH_DUPLEX, "TUTORIAL_REPLIC_FINISH_DUPLEX")                                       \
    X(TUTORIAL_REPLIC_BUILD_INDUSTRY_POWER_PLANT, "TUTORIAL_REPLIC_BUILD_INDUSTRY_POWER_PLANT")             \
    X(TUTORIAL_REPLIC_CHANGE_POWER_PLANT_AOE, "TUTORIAL_REPLIC_CHANGE_POWER_PLANT_AOE")                     \
    X(TUTORIAL_REPLIC_CLICK_METAL_MINE, "TUTORIAL_REPLIC_CLICK_METAL_MINE")                                 \
    X(TUTORIAL_REPLIC_ADD_MINE_SLOT, "TUTORIAL_REPLIC_ADD_MINE_SLOT")                                       \
    X(TUTORIAL_REPLIC_PRODUCE_IRON_ORE, "TUTORIAL_REPLIC_PRODUCE_IRON_ORE")                                 \
    X(TUTORIAL_REPLIC_BUILD_APARTMENT, "TUTORIAL_REPLIC_BUILD_APARTMENT")                                   \
    X(TUTORIAL_REPLIC_REPAIR_CITY_HALL, "TUTORIAL_REPLIC_REPAIR_CITY_HALL")                                 \
    X(TUTORIAL_REPLIC_LETS_MOTIVATE, "TUTORIAL_REPLIC_LETS_MOTIVATE")                                       \
    X(TUTORIAL_REPLIC_CONNECT_WAREHOUSE, "TUTORIAL_REPLIC_CONNECT_WAREHOUSE")                               \
    X(TUTORIAL_REPLIC_BUILDING_ROADS, "TUTORIAL_REPLIC_BUILDING_ROADS")                                     \
    X(TUTORIAL_REPLIC_CONSTRUCT_POWERPLANT, "TUTORIAL_REPLIC_CONSTRUCT_POWERPLANT")                         \
    X(TUTORIAL_REPLIC_JUST_DRAW_ROAD, "TUTORIAL_REPLIC_JUST_DRAW_ROAD")                                     \
    X(TUTORIAL_REPLIC_CONSTRUCT_ENTERTAINMENT, "TUTORIAL_REPLIC_CONSTRUCT_ENTERTAINMENT")                   \
    X(TUTORIAL_REPLIC_PLACE_ENTERTAINMENT_TO_MARKED_ZONE,                                                   \
      "TUTORIAL_REPLIC_PLACE_ENTERTAINMENT_TO_MARKED_ZONE")                                                 \
    X(TUTORIAL_REPLIC_STORE_PRODUCTS, "TUTORIAL_REPLIC_STORE_PRODUCTS")                                     \
    X(TUTORIAL_REPLIC_CONSTRUCT_RESIDENTAL, "TUTORIAL_REPLIC_CONSTRUCT_RESIDENTAL")                         \
    X(TUTORIAL_REPLIC_PLACE_DWELLING_TO_MARKED_ZONE, "TUTORIAL_REPLIC_PLACE_DWELLING_TO_MARKED_ZONE")       \
    X(TUTORIAL_REPLIC_TAP_ON_THE_BUILDING, "TUTORIAL_REPLIC_TAP_ON_THE_BUILDING")                           \
    X(TUTORIAL_REPLIC_POPULATION_INFO, "TUTORIAL_REPLIC_POPULATION_INFO")                                   \
    X(TUTORIAL_REPLIC_PLACE_DUPLEX, "TUTORIAL_REPLIC_PLACE_DUPLEX")                                         \
    X(TUTORIAL_REPLIC_NOT_ENOUGH_RESOURCES, "TUTORIAL_REPLIC_NOT_ENOUGH_RESOURCES")                         \
    X(TUTORIAL_REPLIC_SAM_CAN_HELP, "TUTORIAL_REPLIC_SAM_CAN_HELP")                                         \
    X(TUTORIAL_REPLIC_WITH_MY_PLEASURE, "TUTORIAL_REPLIC_WITH_MY_PLEASURE")                                 \
    X(TUTORIAL_REPLIC_HELLO_INDUSTRIAL, "TUTORIAL_REPLIC_HELLO_INDUSTRIAL")                                 \
    X(TUTORIAL_REPLIC_CONSTRUCT_METALMINE, "TUTORIAL_REPLIC_CONSTRUCT_METALMINE")                           \
    X(TUTORIAL_REPLIC_TAP_ON_MINE, "TUTORIAL_REPLIC_TAP_ON_MINE")                                           \
    X(TUTORIAL_REPLIC_DRAG_PRODUCT_TO_MINE, "TUTORIAL_REPLIC_DRAG_PRODUCT_TO_MINE")                         \
    X(TUTORIAL_REPLIC_COLLECT_IRON, "TUTORIAL_REPLIC_COLLECT_IRON")                                         \
    X(TUTORIAL_REPLIC_YOU_COLECTED_ALL, "TUTORIAL_REPLIC_YOU_COLECTED_ALL")                                 \
    X(TUTORIAL_REPLIC_SUPERB, "TUTORIAL_REPLIC_SUPERB")                                                     \
    X(TUTORIAL_REPLIC_RENAME_CITYHALL, "TUTORIAL_REPLIC_RENAME_CITYHALL")                                   \
    X(TUTORIAL_REPLIC_REPAIR_CITYHALL, "TUTORIAL_REPLIC_REPAIR_CITYHALL")                                   \
    X(SOFT_TUTORIAL_COLLECT_TAXES_0, "SOFT_TUTORIAL_COLLECT_TAXES_0")                                       \
    X(TUTORIAL_REPLIC_TAP_ON_MY_CHARACTER, "TUTORIAL_REPLIC_TAP_ON_MY_CHARACTER")                           \
    X(TUTORIAL_REPLIC_WE_NEED_OTHER_PRODUCTS, "TUTORIAL_REPLIC_WE_NEED_OTHER_PRODUCTS")                     \
    X(TUTORIAL_REPLIC_I_AM_ALWAYS_HERE, "TUTORIAL_REPLIC_I_AM_ALWAYS_HERE")                                 \
    X(TUTORIAL_REPLIC_FACTORIES_NEED_ELECTRICITY, "TUTORIAL_REPLIC_FACTORIES_NEED_ELECTRICITY")             \
    X(TUTORIAL_REPLIC_FACTORIES_POWERED_UP, "TUTORIAL_REPLIC_FACTORIES_POWERED_UP")                         \
    X(TUTORIAL_REPLIC_YOU_HAVE_ALL, "TUTORIAL_REPLIC_YOU_HAVE_ALL")                                         \
    X(TUTORIAL_REPLIC_CONGRATS_FINISH, "TUTORIAL_REPLIC_CONGRATS_FINISH")                                   \
    X(TUTORIAL_REPLIC_CITIZENS_NOT_HAPPY, "TUTORIAL_REPLIC_CITIZENS_NOT_HAPPY")                             \
    X(TUTORIAL_REPLIC_ENTERTAINMENT_BUILDINGS, "TUTORIAL_REPLIC_ENTERTAINMENT_BUILDINGS")                   \
    X(TUTORIAL_REPLIC_THIS_BUILDING_ISNT_COVERED, "TUTORIAL_REPLIC_THIS_BUILDING_ISNT_COVERED")             \
    X(TUTORIAL_REPLIC_WELL_DONE_CITIZENS_GENERATED_TAXES,                                                   \
      "TUTORIAL_REPLIC_WELL_DONE_CITIZENS_GENERATED_TAXES")                                                 \
    X(TUTORIAL_REPLIC_GREATE_JOB_HAPPY_CITIZENS, "TUTORIAL_REPLIC_GREATE_JOB_HAPPY_CITIZENS")               \
    X(TUTORIAL_REPLIC_CONSTRUCT_SMELTER, "TUTORIAL_REPLIC_CONSTRUCT_SMELTER")                               \
    X(TUTORIAL_REPLIC_CHANGE_SOLAR_PANEL_AOE, "TUTORIAL_REPLIC_CHANGE_SOLAR_PANEL_AOE")                     \
    X(TUTORIAL_REPLIC_TRUCK_STATION, "TUTORIAL_REPLIC_TRUCK_STATION")                                       \
    X(TUTORIAL_FARM_0, "TUTORIAL_FARM_0")                                                                   \
    X(TUTORIAL_FARM_1, "TUTORIAL_FARM_1")                                                                   \
    X(TUTORIAL_REPLIC_LETS_UNLOCK_AREA, "TUTORIAL_REPLIC_LETS_UNLOCK_AREA")                                 \
    X(TUTORIAL_REPLIC_LETS_COMPLETE_ORDER, "TUTORIAL_REPLIC_LETS_COMPLETE_ORDER")                           \
    X(TUTORIAL_REPLIC_UNLOCK_AREA, "TUTORIAL_REPLIC_UNLOCK_AREA")                                           \
    X(TUTORIAL_REPLIC_LETS_PRODUCE_IRON_BAR, "TUTORIAL_REPLIC_LETS_PRODUCE_IRON_BAR")                       \
    X(SOFT_TUTORIAL_INTRODUCE_HEAVY_3, "SOFT_TUTORIAL_INTRODUCE_HEAVY_3")                                   \
    X(TUTORIAL_REPLIC_FIRST_GOAL_COMPLETED, "TUTORIAL_REPLIC_FIRST_GOAL_COMPLETED")                         \
    X(TUTORIAL_REPLIC_GREAT_GO_SECOND_GOAL, "TUTORIAL_REPLIC_GREAT_GO_SECOND_GOAL")                         \
    X(TUTORIAL_REPLIC_WE_NEED_SOME_PRODUCTS, "TUTORIAL_REPLIC_WE_NEED_SOME_PRODUCTS")                       \
    X(TUTORIAL_REPLIC_HELLO_SAM, "TUTORIAL_REPLIC_HELLO_SAM")                                               \
    X(TUTORIAL_REPLIC_HERE_ARE_INDUSTRIAL_GOALS, "TUTORIAL_REPLIC_HERE_ARE_INDUSTRIAL_GOALS")               \
    X(TUTORIAL_REPLIC_NOW_CRAFT_COPER_AND_IRON, "TUTORIAL_REPLIC_NOW_CRAFT_COPER_AND_IRON")                 \
    X(TUTORIAL_REPLIC_YOU_GOT_IT_LETS_UPGRADE, "TUTORIAL_REPLIC_YOU_GOT_IT_LETS_UPGRADE")                   \
    X(TUTORIAL_REPLIC_SUPERBER, "TUTORIAL_REPLIC_SUPERBER")                                                 \
    X(Restaurant, "RESTAURANT")                                                                             \
    X(RestaurantChallenge, "RESTAURANT_CHALLENGE")                                                          \
    X(RestaurantChallengeAbout, "RESTAURANT_CHALLENGE_ABOUT")                                               \
    X(RestaurantPrize, "RESTAURANT_PRIZE")                                                                  \
    X(RestaurantBet, "RESTAURANT_BET")                                                                      \
    X(RestaurantOpponentSearching, "RESTAURANT_OPPONENT_SEARCHING")                                         \
    X(RestaurantSearching, "RESTAURANT_SEARCHING")                                                          \
    X(RestaurantPlayer, "RESTAURANT_PLAYER")                                                                \
    X(RestaurantOpponentsProgress, "RESTAURANT_OPPONENTS_PROGRESS")                                         \
    X(RestaurantLeaveGame, "RESTAURANT_LEAVE_GAME")                                                         \
    X(RestaurantWinner, "RESTAURANT_WINNER")                                                                \
    X(RestaurantReplay, "RESTAURANT_REPLAY")                                                                \
    X(RestaurantScore, "RESTAURANT_SCORE")                                                                  \
    X(RestaurantYouWon, "RESTAURANT_YOU_WON")                                                               \
    X(RestaurantTryAgain, "RESTAURANT_TRY_AGAIN")                                                           \
    X(CASINO_PANEL_ARROW_NEXT_SPIN, "CASINO_PANEL_ARROW_NEXT_SPIN")                                         \
    X(CASINO_PANEL_ARROW_YOUR_PRIZE, "CASINO_PANEL_ARROW_YOUR_PRIZE")                                       \
    X(POWER_STATION_HINT_MAX_LEVEL_REACHED, "POWER_STATION_HINT_MAX_LEVEL_REACHED")                         \
    X(HINT_UNLOCK_SUBSECTOR_FIRST, "HINT_UNLOCK_SUBSECTOR_FIRST")                                           \
    X(HINT_BUILDING_OPEN_HOURS, "HINT_BUILDING_OPEN_HOURS")                                                 \
    X(HINT_UNLOCK_SECTOR_LEVEL, "HINT_UNLOCK_SECTOR_LEVEL")                                                 \
    X(LOCKEDSUBSECTOR_FIRST_OPEN_SURROUNDING, "LOCKEDSUBSECTOR_FIRST_OPEN_SURROUNDING")                     \
    X(EVENTS_POST_EVENT_BODY, "EVENTS_POST_EVENT_BODY")                                                     \
    X(EVENTS_POST_EVENT_HEADER, "EVENTS_POST_EVENT_HEADER")                                                 \
    X(EVENTS_PANEL_QUELTPASS_PURCHASED, "EVENTS_PANEL_QUELTPASS_PURCHASED")                                 \
    X(EVENTS_PANEL_QUELTPASS_BEFORE_PURCHASE, "EVENTS_PANEL_QUELTPASS_BEFORE_PURCHASE")                     \
    X(EVENTS_CONGRATS_HEADER, "EVENTS_CONGRATS_HEADER")                                                     \
    X(EVENTS_CONGRATS_BODY, "EVENTS_CONGRATS_BODY")                                                         \
    X(EVENTS_PURCHASE_WITH_BRIKS, "EVENTS_PURCHASE_WITH_BRICKS")                                            \
    X(EVENT_IS_OVER, "EVENT_IS_OVER")                                                                       \
    X(TERRAIN_ROADS_HEADER, "Localization/TERRAIN_ROADS_HEADER")                                            \
    X(TERRAIN_TILES_HEADER, "Localization/TERRAIN_TILES_HEADER")                                            \
    X(TERRAIN_WALLS_HEADER, "Localization/TERRAIN_WALLS_HEADER")                                            \
    X(TOOLTIP_BTN_GO_TO_SHOP, "TOOLTIP_BTN_GO_TO_SHOP")                                                     \
    X(TOOLTIP_BTN_GO_TO_BUILDING, "TOOLTIP_BTN_GO_TO_BUILDING")                                             \
    X(BOOSTER_DESC_, "BOOSTER_DESC_")                                                                       \
    X(BOOSTER_LABEL_, "BOOSTER_LABEL_")                                                                     \
    X(CHARACTER_SEED_NAME, "CHARACTER_SEED_NAME")

namespace fd {

// Localization keys of the game: the named fixed keys above, the patterns of object keys, and
// the builders that make an object's key from its catalogue id. Builders write numbers in plain
// decimal and ids as their value; they never fail.
class LocalizationKeyConstants final {
public:
// Turns one row into one constant: X(REPAIR_LABEL, "BUTTON_REPAIR_LABEL") becomes a string_view
// named REPAIR_LABEL whose text is BUTTON_REPAIR_LABEL. The list puts no separator between its
// rows, so the semicolon has to stay in this macro, just as the table in the source file brings
// its own comma. A static constexpr data member is implicitly inline, so including the header in
// many source files still gives one definition of each constant.
#define FD_LOCALIZATION_KEY_MEMBER(name, key) static constexpr std::string_view name = key;
    // Expands the whole list at class scope, so a member name used twice is a redeclaration and
    // does not compile, while two rows with the same key text compile without a message. The
    // constants share this scope with Member, Objects, Patterns, Fill and the builders, so a row
    // cannot take one of those names. The helper macro is undefined right after because macros
    // ignore scopes; the list macro stays defined, as the source file expands it again.
    FD_LOCALIZATION_KEY_CONSTANTS(FD_LOCALIZATION_KEY_MEMBER)
#undef FD_LOCALIZATION_KEY_MEMBER

    struct Member {
        // The identifier of the constant as text, made with the # operator, for example
        // "REPAIR_LABEL". The table initialises a Member by position, name first and key second;
        // both fields have the same type, so swapping their order would still compile and exchange
        // the two columns.
        std::string_view name;
        // The key text, which can differ from the name: INFO_BTN_GO_TO_BUILDING holds
        // "UICommon/INFO_BTN_GO_TO". In the built-in table both views point at string literals,
        // which live as long as the program, so a Member copied from it stays valid.
        std::string_view value;
    };
    // Every fixed key with its member name, in declaration order.
    static std::span<const Member> Members();

    // Format patterns of object keys.
    struct Objects {
        // With "12" in the slot this reads "OBJECT_PRODUCT_12". The constant itself still contains
        // the braces, so it becomes a key only after filling; used as it stands it would name the
        // literal text "OBJECT_PRODUCT_{0}".
        static constexpr std::string_view PRODUCT = "OBJECT_PRODUCT_{0}";
        // Has no "Building/" part, unlike Patterns::Building: for 7 this one gives
        // "OBJECT_BUILDING_DSCR_7" and the other "Building/OBJECT_BUILDING_7". A description key
        // therefore cannot be made from a building key by inserting DSCR alone.
        static constexpr std::string_view BUILDING_DSCR = "OBJECT_BUILDING_DSCR_{0}";
        // Also reached as Patterns::Quest, so an edit here changes what GetQuestKey returns. The
        // same beginning is used by the two patterns that follow, so a test for keys starting with
        // "OBJECT_QUEST_" matches the keys of all three.
        static constexpr std::string_view QUEST = "OBJECT_QUEST_{0}";
        // Differs from QUEST only by the DSCR part: for 5 the pair is "OBJECT_QUEST_5" and
        // "OBJECT_QUEST_DSCR_5". The word stands before the slot, so the number remains the last
        // part of the key.
        static constexpr std::string_view QUEST_DSCR = "OBJECT_QUEST_DSCR_{0}";
        // With 5 in the slot this reads "OBJECT_QUEST_MSG_ON_COMPLETE_5". The fixed part has
        // underscores of its own, so code that takes a finished quest key apart finds the number
        // after the last underscore and not at a fixed position.
        static constexpr std::string_view QUEST_MSG_ON_COMPLETE = "OBJECT_QUEST_MSG_ON_COMPLETE_{0}";
        // The part before the slash belongs to the key and is used letter for letter: 9 gives
        // "Achievments/OBJECT_ACHIEVEMENT_9". Changing one letter of it changes each key built
        // from this pattern, so such an edit has to go together with the texts kept under those
        // keys.
        static constexpr std::string_view ACHIEVEMENT = "Achievments/OBJECT_ACHIEVEMENT_{0}";
        // Repeats the prefix of ACHIEVEMENT in a literal of its own, so a change of prefix has to
        // be made in both lines to keep the pair together. For 9 it gives
        // "Achievments/OBJECT_ACHIEVEMENT_DSCR_9".
        static constexpr std::string_view ACHIEVEMENT_DSCR = "Achievments/OBJECT_ACHIEVEMENT_DSCR_{0}";
        // The one pattern of this group with two slots: "3" and "1" give
        // "OBJECT_CONDITION_DSCR_3_1". The underscore between the slots keeps pairs of numbers
        // apart, as 1 with 23 ends in "_1_23" and 12 with 3 in "_12_3". If Fill gets only the
        // first text, nothing takes the place of "{1}" and the key ends in an underscore.
        static constexpr std::string_view CONDTITION_DSCR_ALT = "OBJECT_CONDITION_DSCR_{0}_{1}";
        // Shared with GetSectorTypeKey through Patterns::SectorType, so there is a single literal
        // to edit. A prefix added here would reach that builder and direct users of this constant
        // at the same time.
        static constexpr std::string_view BUSINESS_SECTOR_TYPE = "BUSINESS_SECTOR_TYPE_{0}";
        // GetQuestEventKey reaches this through Patterns::QuestEvent. It starts with
        // "QUEST_EVENT_" and not with "OBJECT_QUEST_", so quest 5 and event 5 keep separate keys,
        // and a prefix test for quest keys does not match event keys.
        static constexpr std::string_view QUEST_EVENT = "QUEST_EVENT_{0}";
    };

    // Patterns of the key builders below.
    struct Patterns {
        // Fill gives the slash no meaning and copies "Building/" like any other characters. The
        // patterns of this struct are not uniform in this: some begin with "Building/", some with
        // "Localization/", and the three taken from Objects have no such part. When a key is not
        // found, the prefix of its own pattern is the thing to compare.
        static constexpr std::string_view MapObjectType = "Building/MAP_OBJECT_TYPE_{0}";
        // Differs from MapObjectType in one word, which alone keeps type 4 and category 4 from
        // sharing a key.
        static constexpr std::string_view MapObjectCategory = "Building/MAP_OBJECT_CATEGORY_{0}";
        // The id goes into "{0}" and the level into "{1}". The "_LVL_" between them marks where
        // the id ends, so id 1 at level 12 ("CROP_1_LVL_12") cannot be confused with id 11 at
        // level 2 ("CROP_11_LVL_2").
        static constexpr std::string_view Crop = "Building/CROP_{0}_LVL_{1}";
        // Keeps the slot order of Crop, so both builders pass their arguments alike. Swapping the
        // slots here would still compile and would exchange id and level in each debris key.
        static constexpr std::string_view Debris = "Building/DEBRIS_{0}_LVL_{1}";
        // This is also the exact beginning of BuildingWithLevel. A search by prefix for building
        // 12 therefore matches its keys with a level as well, and those of building 120; compare
        // whole keys to find just one.
        static constexpr std::string_view Building = "Building/OBJECT_BUILDING_{0}";
        // A literal of its own, not composed from Building, so the common beginning has to be
        // edited in both lines. If only one were changed, a building's general key and its level
        // keys would no longer start alike.
        static constexpr std::string_view BuildingWithLevel = "Building/OBJECT_BUILDING_{0}_LVL_{1}";
        // The slot comes last, so nothing marks the end of the number. Text appended to a finished
        // key runs into it: the key of character 8 followed by "1" is the key of character 81.
        static constexpr std::string_view Character = "Localization/CHARACTER_LABEL_{0}";
        // Not the same text as the fixed key BOOSTER_LABEL_, which has no "Localization/" before
        // it. Appending 4 to that constant gives "BOOSTER_LABEL_4", while this pattern gives
        // "Localization/BOOSTER_LABEL_4", so the two ways of forming a key are not
        // interchangeable.
        static constexpr std::string_view Booster = "Localization/BOOSTER_LABEL_{0}";
        // Filled with a text where the patterns around it get a number. The slot has no type of
        // its own: Fill puts in whatever characters it is given, so the form of this key depends
        // on the caller of GetOrbKey.
        static constexpr std::string_view Orb = "Localization/ORB_LABEL_{0}";
        // Shares no beginning with Objects::PRODUCT: source 3 gives
        // "Localization/PRODUCT_SOURCE_LABEL_3" and product 3 gives "OBJECT_PRODUCT_3", so equal
        // numbers in the two groups do not collide.
        static constexpr std::string_view ProductSource = "Localization/PRODUCT_SOURCE_LABEL_{0}";
        // Refers to the literal in Objects instead of repeating it. This makes the order of the
        // two structs matter: the initialiser of a static constexpr member is compiled where it
        // stands, so Objects has to be declared above Patterns.
        static constexpr std::string_view SectorType = Objects::BUSINESS_SECTOR_TYPE;
        // A second name for the same characters; copying a string_view copies a pointer and a
        // length, not the text. GetQuestKey and code that fills Objects::QUEST directly thus get
        // the same key for the same number.
        static constexpr std::string_view Quest = Objects::QUEST;
        // Lets the builder take its pattern from this struct like the others while the literal
        // stays in Objects. Writing the literal again here would compile too, but then the two
        // copies could drift apart.
        static constexpr std::string_view QuestEvent = Objects::QUEST_EVENT;
    };

    // `pattern` with "{0}" and "{1}" replaced by the texts given; other braces stay.
    static std::string Fill(std::string_view pattern, std::string_view first, std::string_view second = {});

    // Puts the number behind the type prefix: 4 gives "Building/MAP_OBJECT_TYPE_4". There is no
    // range check, so -1 gives "Building/MAP_OBJECT_TYPE_-1"; getting a key back does not show
    // that a text exists for it.
    static std::string GetMapObjectTypeKey(int type) {
        // Text returns a temporary string that Fill sees through a string_view. The temporary
        // lives until the end of the full expression, so the view is valid while Fill runs, and
        // the returned string owns its characters. Keeping the result of Text in a string_view
        // variable first would leave that view dangling.
        return Fill(Patterns::MapObjectType, Text(type));
    }
    // Takes a plain int like the type builder, so the compiler cannot notice a type passed as a
    // category. The number 4 gives "Building/MAP_OBJECT_CATEGORY_4", a well-formed key whether or
    // not 4 was meant as a category.
    static std::string GetMapObjectCategoryKey(int type) {
        // Only one text is passed, so the second parameter of Fill keeps its default. That fits
        // because this pattern has no "{1}"; adding such a slot would still compile, and it would
        // vanish from the key without an error.
        return Fill(Patterns::MapObjectCategory, Text(type));
    }
    // T is deduced from the id, so a bare int in its place does not compile. T selects the id type
    // but does not enter the key: ids of two different types with the same value give the same
    // text. Id value 3 at level 2 gives "Building/CROP_3_LVL_2".
    template <typename T>
    static std::string GetCropKey(Id<T> type, int level) {
        // Both arguments are plain strings by now, so exchanging them would go unnoticed and give
        // "Building/CROP_2_LVL_3", another well-formed key. The id's value passes through the int
        // parameter of Text, so Id<T> has to have a value that converts to int.
        return Fill(Patterns::Crop, Text(type.Value()), Text(level));
    }
    // Works like the crop builder with its own pattern: id value 5 at level 0 gives
    // "Building/DEBRIS_5_LVL_0". Level zero gets no special treatment; the level part is written
    // for it too.
    template <typename T>
    static std::string GetDebrisKey(Id<T> type, int level) {
        // For equal id and level, only the pattern sets this result apart from the crop key. When
        // the line is copied for a new kind of object, a pattern left unchanged compiles and
        // returns keys of the wrong kind.
        return Fill(Patterns::Debris, Text(type.Value()), Text(level));
    }
    // Gives the key without a level: id value 12 becomes "Building/OBJECT_BUILDING_12". The
    // builder with a level does not fall back to this one, so a caller that wants the general text
    // when a level has none must ask for both keys itself.
    template <typename T>
    static std::string GetBuildingKey(Id<T> type) {
        // Value() takes the bare number out of the typed id, and the key depends on that number
        // alone. Giving a building a new id therefore gives it a new key, and its text has to move
        // along.
        return Fill(Patterns::Building, Text(type.Value()));
    }
    // Id value 12 at level 3 gives "Building/OBJECT_BUILDING_12_LVL_3", which is the result of
    // GetBuildingKey followed by "_LVL_3". The level is written as passed, with no offset added,
    // so the caller has to count levels the way the stored keys do.
    template <typename T>
    static std::string GetBuildingWithLevelKey(Id<T> type, int level) {
        // Two temporaries from Text exist here at once, one behind each view, and both live until
        // Fill has returned. Fill reserves the length of the pattern plus both texts, which is six
        // characters more than the result needs because "{0}" and "{1}" drop out, so the string
        // does not have to grow while it is filled.
        return Fill(Patterns::BuildingWithLevel, Text(type.Value()), Text(level));
    }
    // Takes an int where the booster and building builders take an Id, so a caller holding a typed
    // id passes its value and the type no longer guards against a mix-up. The number 8 gives
    // "Localization/CHARACTER_LABEL_8".
    static std::string GetCharacterKey(int id) {
        // Fill copies the pattern up to the slot, appends "8" and steps over the three characters
        // of "{0}". The slot is the end of this pattern, so the loop stops there and nothing
        // follows the number.
        return Fill(Patterns::Character, Text(id));
    }
    // Id value 4 gives "Localization/BOOSTER_LABEL_4". As a template it is instantiated for each T
    // a caller uses, so its body has to be visible in the header; moving it to the source file
    // would need an explicit instantiation for each id type.
    template <typename T>
    static std::string GetBoosterKey(Id<T> type) {
        // No value is rejected: an id of 0 gives "Localization/BOOSTER_LABEL_0". A caller that may
        // hold an id not yet set has to test it beforehand, since the finished key looks like any
        // other.
        return Fill(Patterns::Booster, Text(type.Value()));
    }
    // The one builder here that takes text instead of a number. It is inserted as it is: "RED"
    // gives "Localization/ORB_LABEL_RED" and "Red" gives "Localization/ORB_LABEL_Red", so the
    // caller has to pass the exact spelling used in the stored key.
    static std::string GetOrbKey(std::string_view type) {
        // The caller's characters are copied into the result, so the view has to stay valid only
        // during the call. Fill scans the pattern and not the inserted text, so a type that
        // contains "{1}" would appear unchanged in the key.
        return Fill(Patterns::Orb, type);
    }
    // The number 3 gives "Localization/PRODUCT_SOURCE_LABEL_3". The parameter is called type, as
    // in GetMapObjectTypeKey, and both are plain ints, so a number from the wrong group yields the
    // key of some other entry and no error.
    static std::string GetProductSourceKey(int type) {
        // The slot and the number need not have the same length. For 27, the two characters "27"
        // replace the three of "{0}", and the key comes out one character shorter than the
        // pattern.
        return Fill(Patterns::ProductSource, Text(type));
    }
    // The number 2 gives "BUSINESS_SECTOR_TYPE_2", with no part before a slash. The parameter is
    // named sectorId while the key speaks of a type; the number goes in unchanged, with no lookup
    // from a sector to its type in between.
    static std::string GetSectorTypeKey(int sectorId) {
        // The pattern holds only "{0}", so one text completes the key. Going through Patterns
        // instead of naming Objects directly keeps this line in the same form as the other
        // builders.
        return Fill(Patterns::SectorType, Text(sectorId));
    }
    // The number 101 gives "OBJECT_QUEST_101". The description and the completion message of a
    // quest have patterns in Objects but no builder of their own; their keys can be made with Fill
    // and the number as text, for example Fill(Objects::QUEST_DSCR, "101").
    static std::string GetQuestKey(int questId) {
        // Each call scans the pattern again and builds a new string; nothing is cached. The result
        // depends on questId and the constant pattern alone, so a caller that needs the key often
        // can keep it.
        return Fill(Patterns::Quest, Text(questId));
    }
    // The number 6 gives "QUEST_EVENT_6". Event and quest numbers are both plain ints, so passing
    // a quest number here compiles and names the event that happens to have the same number.
    static std::string GetQuestEventKey(int eventId) {
        // There is no error value to test. A wrong number shows up only when the key is looked up
        // and finds no text, or finds that of another event.
        return Fill(Patterns::QuestEvent, Text(eventId));
    }

private:
    // The number form shared by the builders. It is private and stands below them, which works
    // because member function bodies are compiled as if the class were already complete. It
    // returns a string by value, so the builders use it directly as an argument of Fill.
    static std::string Text(int value) {
        // std::to_string writes an int in decimal with no leading zeros, plus sign or digit
        // grouping: 7 gives "7" and 1200 gives "1200". Negative numbers get a minus sign. The
        // plain form matters because keys differ by their exact characters, so "007" or "1,200"
        // would name another key.
        return std::to_string(value);
    }
};

}  // namespace fd
