#pragma once
// The client of the Game Jolt game API (version 1): builds each call's address, signs it with the
// game's private key, sends it, and hands the parsed key:value answer to the caller's callback. One
// callback slot and one listener: a request sent before the previous answer arrived takes the slot,
// and the next answer goes to it. Every text put into an address is percent-encoded first, only
// https endpoints are used (loopback hosts aside, for local stand-ins of the service), and no address,
// key, token or signature is ever traced.

#include "core/Ref.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class BitmapData;

namespace quillkit::api {

class FlxGameJolt {
public:
    using Answer = std::map<std::string, std::string>;
    using AnswerCallback = std::function<void(const Answer&)>;
    using AuthCallback = std::function<void(bool)>;
    using ImageCallback = std::function<void(const Ref<BitmapData>&)>;

    static constexpr const char* RETURN_TYPE = "?format=keypair";
    static constexpr const char* URL_GAME_ID = "&game_id=";
    static constexpr const char* URL_USER_NAME = "&username=";
    static constexpr const char* URL_USER_TOKEN = "&user_token=";
    static constexpr int HASH_MD5 = 0;
    static constexpr int HASH_SHA1 = 1;
    static constexpr int TROPHIES_MISSING = -1;
    static constexpr int TROPHIES_ACHIEVED = -2;
    // Largest image answer taken, in bytes and in decoded pixels.
    static constexpr size_t MAX_IMAGE_BYTES = 4u << 20;
    static constexpr long long MAX_IMAGE_PIXELS = 4096LL * 4096;

    // The API base address (setting GAMEJOLT_API_URL), ending in "/api/game/v1/".
    static std::string URL_API();

    static int hashType;

    static bool gameInit();
    static bool authenticated();
    static bool initialized();
    static std::string username();
    static std::string usertoken();
    static bool isQuickPlay();

    static void init(int gameID, const std::string& privateKey, bool autoAuth = false,
                     std::optional<std::string> userName = std::nullopt,
                     std::optional<std::string> userToken = std::nullopt, AuthCallback callback = nullptr);
    static void authUser(std::optional<std::string> userName = std::nullopt,
                         std::optional<std::string> userToken = std::nullopt,
                         AuthCallback callback = nullptr);
    static void resetUser(const std::string& userName, const std::string& userToken,
                          AuthCallback callback = nullptr);
    static void openSession(AnswerCallback callback = nullptr);
    static void pingSession(bool active = true, AnswerCallback callback = nullptr);
    static void closeSession(AnswerCallback callback = nullptr);
    static void addTrophy(int trophyID, AnswerCallback callback = nullptr);
    static void fetchTrophy(int dataType = 0, AnswerCallback callback = nullptr);
    static void fetchTrophyImage(int id, ImageCallback callback = nullptr);
    static void addScore(const std::string& score, double sort, std::optional<int> tableID = std::nullopt,
                         bool allowGuest = false, const std::string& guestName = "",
                         const std::string& extraData = "", AnswerCallback callback = nullptr);
    static void fetchScore(std::optional<int> limit = std::nullopt, AnswerCallback callback = nullptr);
    static void getTables(AnswerCallback callback = nullptr);
    static void fetchData(const std::string& key, bool user = true, AnswerCallback callback = nullptr);
    static void setData(const std::string& key, const std::string& value, bool user = true,
                        AnswerCallback callback = nullptr);
    static void updateData(const std::string& key, const std::string& operation, const std::string& value,
                           bool user = true, AnswerCallback callback = nullptr);
    static void removeData(const std::string& key, bool user = true, AnswerCallback callback = nullptr);
    static void getAllKeys(bool user = true, AnswerCallback callback = nullptr);
    static void fetchUser(int userID = 0, const std::string& userName = "",
                          const std::vector<int>& userIDs = {}, AnswerCallback callback = nullptr);
    static void fetchAvatarImage(ImageCallback callback = nullptr);
    // The signature of `url`: the digest of url + private key, lowercase hex.
    static std::string encryptURL(const std::string& url);

    // The key:value answer form: lines at carriage returns, line breaks, tabs and quotes removed,
    // pieces under two characters or without ":" skipped, cut at the first ":", a later key wins.
    static Answer parseAnswer(const std::string& text);
    // RFC 3986 percent-encoding, unreserved characters kept.
    static std::string encode(const std::string& value);
    // Whether an address may be used: https, or any scheme on a loopback host.
    static bool allowedAddress(const std::string& url);

    // Puts the client back as a fresh program has it.
    static void reset();

    static bool verifyingAuth() { return _verifyAuth; }
    static bool gettingImage() { return _getImage; }

private:
    static void sendLoaderRequest(const std::string& url, std::function<void(const Answer&)> callback);
    static void parseData(const std::string& body);
    static void verifyAuthentication(const Answer& answer);
    static void runCallback(const Answer& answer);
    static void retrieveImage(const Answer& answer);
    static std::string idURL();
    static void userOrGame(std::string& url, bool user);

    static int _gameID;
    static std::string _privateKey;
    static std::optional<std::string> _userName;
    static std::optional<std::string> _userToken;
    static bool _initialized;
    static bool _verifyAuth;
    static bool _getImage;
    static std::function<void(const Answer&)> _callBack;
    static ImageCallback _imageCallBack;
    // The listener is armed by each request and taken down by the answer it handles.
    static bool listening;
};

} // namespace quillkit::api
