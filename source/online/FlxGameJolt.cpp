/*
 * Turns each public call into an address, signs it and posts it through sendLoaderRequest. The
 * answer comes back to parseData, which picks one of three handlers by the flags _getImage and
 * _verifyAuth. All state is static, so there is one game, one user and one pending callback at a
 * time. init stores the id and key that gameInit tests, and a verified sign-in raises
 * _initialized, which the session and trophy calls also need. Session, trophy, score and data
 * calls whose guard fails return without running their callback.
 */
#include "online/FlxGameJolt.h"

#include "app/Settings.h"

#include "graphics/BitmapData.h"
#include "net/HttpClient.h"
#include "platform/CommandLine.h"
#include "util/Digest.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <cstdio>

namespace quillkit::api {

// HASH_SHA1 selects SHA-1; any other value falls back to MD5 in encryptURL.
int FlxGameJolt::hashType = FlxGameJolt::HASH_MD5;
int FlxGameJolt::_gameID = 0;
std::string FlxGameJolt::_privateKey;
// Name and token are filled in before the service has confirmed them. _initialized tells whether a
// verification succeeded, and a failed one empties both.
std::optional<std::string> FlxGameJolt::_userName;
std::optional<std::string> FlxGameJolt::_userToken;
bool FlxGameJolt::_initialized = false;
bool FlxGameJolt::_verifyAuth = false;
// Stays set across two requests, the lookup of the image's address and the download itself, and
// outranks _verifyAuth in parseData.
bool FlxGameJolt::_getImage = false;
std::function<void(const FlxGameJolt::Answer&)> FlxGameJolt::_callBack;
FlxGameJolt::ImageCallback FlxGameJolt::_imageCallBack;
bool FlxGameJolt::listening = false;

namespace {

// Moved on by reset(): an answer to a request sent before it belongs to a client that is gone, and
// must not be taken for the answer the new one waits for.
unsigned requestGeneration = 0;

// The value between the first and the second "=" of a "key=value" argument (none without "=").
std::optional<std::string> quickPlayValue(const std::string& key) {
    std::optional<std::string> found;
    bool present = false;
    for (const std::string& arg : CommandLine::args()) {
        const size_t eq = arg.find('=');
        if (arg.substr(0, eq) != key) continue;
        present = true;
        if (eq == std::string::npos) {
            // The last matching argument decides: a later bare key discards a value found earlier.
            found.reset();
            continue;
        }
        // For "gjapi_token=ab=cd", eq is 11 and next is 14, so two characters are taken and the
        // value is "ab". Without a second "=" it runs to the end of the argument.
        const size_t next = arg.find('=', eq + 1);
        found = arg.substr(eq + 1, next == std::string::npos ? std::string::npos : next - eq - 1);
    }
    if (!present) return std::nullopt;
    return found;
}

// A bare key without "=" counts as present here, although quickPlayValue has no value to give for
// it.
bool hasQuickPlayKey(const std::string& key) {
    for (const std::string& arg : CommandLine::args())
        if (arg.substr(0, arg.find('=')) == key) return true;
    return false;
}

std::string number(double v) {
    return Std::string(v);
}

} // namespace

std::string FlxGameJolt::URL_API() {
    return Settings::gamejoltApiUrl();
}

std::string FlxGameJolt::encode(const std::string& value) {
    static const char* const HEX = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: as a negative char, c >> 4 would index before the start of HEX.
    // Bytes are encoded one by one, so a two-byte UTF-8 letter C3 A9 becomes "%C3%A9", and "&"
    // becomes "%26" and cannot start another parameter.
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

bool FlxGameJolt::allowedAddress(const std::string& url) {
    const std::string lower = StringTools::toLowerCase(url);
    if (lower.rfind("https://", 0) == 0) return true;
    if (lower.rfind("http://", 0) != 0) return false;
    const std::string rest = lower.substr(7);
    for (const char* host : {"127.0.0.1", "localhost", "[::1]"}) {
        const std::string h = host;
        // The host name must end where the match ends: "localhost:8080/x" passes, "localhostile/x"
        // does not.
        if (rest.rfind(h, 0) == 0 &&
            (rest.size() == h.size() || rest[h.size()] == ':' || rest[h.size()] == '/'))
            return true;
    }
    return false;
}

// Id 0 or an empty key means not configured. init uses this same test to ignore repeated calls, so
// a call with empty settings still leaves room for a later one.
bool FlxGameJolt::gameInit() {
    return _gameID != 0 && !_privateKey.empty();
}
bool FlxGameJolt::authenticated() {
    return gameInit() && _initialized;
}
// Speaks of a verified sign-in, not of init having run.
bool FlxGameJolt::initialized() {
    return _initialized;
}
// Until a sign-in is verified this gives the placeholder text, never an empty string, so a caller
// cannot test for emptiness.
std::string FlxGameJolt::username() {
    return _initialized && _userName && !_userName->empty() ? *_userName : "No user";
}
std::string FlxGameJolt::usertoken() {
    return _initialized && _userToken && !_userToken->empty() ? *_userToken : "No token";
}
bool FlxGameJolt::isQuickPlay() {
    return hasQuickPlayKey("gjapi_username") && hasQuickPlayKey("gjapi_token");
}

// Id 42, name "a b" and token "t" give "&game_id=42&username=a%20b&user_token=t". A missing name
// or token leaves its parameter empty.
std::string FlxGameJolt::idURL() {
    return URL_GAME_ID + std::to_string(_gameID) + URL_USER_NAME + encode(_userName.value_or("")) +
           URL_USER_TOKEN + encode(_userToken.value_or(""));
}

// Takes the finished address without its signature parameter; whatever is added to the address
// after this call is not covered by the digest.
std::string FlxGameJolt::encryptURL(const std::string& url) {
    return hashType == HASH_SHA1 ? Digest::sha1Hex(url + _privateKey) : Digest::md5Hex(url + _privateKey);
}

void FlxGameJolt::sendLoaderRequest(const std::string& url, std::function<void(const Answer&)> callback) {
    // The slot is replaced even by an empty callback, so a call made without one drops the
    // callback of the request before it.
    _callBack = std::move(callback);
    if (!allowedAddress(url)) {
        // Said once per request, without the address. An image request refused here would otherwise
        // leave every later answer taken for its image.
        trace("Game Jolt request refused: the endpoint is not https");
        _getImage = false;
        return;
    }
    // Armed before the request goes out, so that a quick answer finds the listener up.
    listening = true;
    HttpRequest request(url + "&signature=" + encryptURL(url), "POST");
    // allowedAddress has checked this address only; a redirect could lead to one it never saw.
    request.followRedirects = false;
    HttpClient::shared().request(std::move(request),
                                 [generation = requestGeneration](const HttpResponse& response) {
                                     // A request sent at generation 0 and answered after one
                                     // reset() finds 1 here and is dropped before it touches the
                                     // new state.
                                     if (generation != requestGeneration) return;
                                     // Only a completed answer counts; a failure leaves the listener waiting
                                     // for the next one.
                                     if (!response.ok()) {
                                         trace("Game Jolt request failed: " + response.error);
                                         return;
                                     }
                                     // One arming lets one answer through. With two requests under
                                     // way, whichever completes first goes to the later request's
                                     // callback, and the other ends here.
                                     if (!listening) return;
                                     // Taken down before parsing, because a callback may send the
                                     // next request and arm the listener again; clearing it
                                     // afterwards would lose that request's answer.
                                     listening = false;
                                     parseData(response.body);
                                 });
}

FlxGameJolt::Answer FlxGameJolt::parseAnswer(const std::string& text) {
    Answer answer;
    size_t start = 0;
    // The bound includes text.size(), so text ending in a carriage return yields one last empty
    // piece, which is skipped below.
    while (start <= text.size()) {
        // Only a carriage return splits. For success:"true"\r\nid:"7"\r\n the line feeds land at
        // the start of the following pieces and are stripped, giving success=true and id=7. With
        // line feeds alone, all pairs would run together into one piece.
        const size_t end = text.find('\r', start);
        std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string clean;
        for (char c : piece)
            if (c != '\r' && c != '\n' && c != '\t' && c != '"') clean += c;
        // Only the first colon cuts, so a value holding an address keeps its own colons. "k:"
        // gives k an empty value.
        const size_t colon = clean.find(':');
        if (clean.size() >= 2 && colon != std::string::npos)
            answer[clean.substr(0, colon)] = clean.substr(colon + 1);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return answer;
}

// The order of the tests matters: an image lookup is sent with an empty callback and must be
// caught first, and a verification has to update the sign-in state before its callback runs. An
// empty body reaches no handler.
void FlxGameJolt::parseData(const std::string& body) {
    if (body.empty()) return;
    const Answer answer = parseAnswer(body);
    if (_getImage)
        retrieveImage(answer);
    else if (_callBack && !_verifyAuth)
        runCallback(answer);
    else if (_verifyAuth)
        verifyAuthentication(answer);
}

void FlxGameJolt::runCallback(const Answer& answer) {
    // A callback that sends the next request (a sign-in opening its session) replaces the slot while
    // it runs; called from a copy, it and what it captured live until it returns.
    const auto callback = _callBack;
    callback(answer);
}

void FlxGameJolt::verifyAuthentication(const Answer& answer) {
    auto success = answer.find("success");
    // The quotes are already stripped by parseAnswer, so the bare word is compared. An answer
    // without the key counts as a failure.
    if (success != answer.end() && success->second == "true") {
        _initialized = true;
    } else {
        _userName.reset();
        _userToken.reset();
    }
    // Lowered before the callback runs, since a callback may start another verification that
    // raises it again. The sign-in state is settled by now too, so the callback can open a session
    // straight away.
    _verifyAuth = false;
    if (_callBack) runCallback(answer);
}

// Second half of an image request: takes the address from the lookup's answer and downloads it.
// The image callback does not run when the address is missing or refused, or when the download
// fails or is too large.
void FlxGameJolt::retrieveImage(const Answer& answer) {
    std::string address;
    if (auto it = answer.find("image_url"); it != answer.end())
        address = it->second;
    else if (auto avatar = answer.find("avatar_url"); avatar != answer.end())
        address = avatar->second;
    // An answer without an address ends the image request: left set, the flag would take every later
    // answer for an image.
    if (address.empty()) {
        _getImage = false;
        return;
    }
    if (!allowedAddress(address)) {
        trace("Game Jolt image refused: the address is not https");
        _getImage = false;
        return;
    }
    // Goes out directly rather than through sendLoaderRequest, so it carries no signature and
    // leaves the listener and the callback slot alone.
    HttpRequest request(address);
    request.followRedirects = false;
    HttpClient::shared().request(std::move(request), [generation =
                                                          requestGeneration](const HttpResponse& response) {
        if (generation != requestGeneration) return;
        // The byte limit, 4194304, is applied before decoding, so an oversized body is never
        // unpacked.
        if (!response.ok() || response.body.size() > MAX_IMAGE_BYTES) {
            _getImage = false;
            return;
        }
        Ref<BitmapData> image = BitmapData::fromBytes(reinterpret_cast<const uint8_t*>(response.body.data()),
                                                      response.body.size(), "Game Jolt image");
        // Widened before multiplying: 65536 by 65536 would overflow a 32-bit int. A 4096 by 4096
        // image just fits the limit; a larger one reaches the callback as null.
        if (image && static_cast<long long>(image->width) * image->height > MAX_IMAGE_PIXELS) image = nullptr;
        if (_imageCallBack) {
            // Copied for the same reason as in runCallback: the callback may replace the slot or
            // call reset() while it runs.
            const auto callback = _imageCallBack;
            callback(image);
        }
        _getImage = false;
    });
}

// Id and key are taken once; when both are already set the call returns without signing in or
// calling back. With autoAuth a complete name and token pair is used first, then the command-line
// pair, and with neither the callback gets false.
void FlxGameJolt::init(int gameID, const std::string& privateKey, bool autoAuth,
                       std::optional<std::string> userName, std::optional<std::string> userToken,
                       AuthCallback callback) {
    if (gameInit()) return;
    _gameID = gameID;
    _privateKey = privateKey;
    if (!autoAuth) return;
    if (userName && userToken)
        authUser(userName, userToken, callback);
    else if (isQuickPlay())
        authUser(std::nullopt, std::nullopt, callback);
    else if (callback)
        callback(false);
}

void FlxGameJolt::authUser(std::optional<std::string> userName, std::optional<std::string> userToken,
                           AuthCallback callback) {
    // A pair already held, whether verified or still being checked, makes the call report false;
    // replacing it is left to resetUser.
    if (!gameInit() || (_userName && _userToken)) {
        if (callback) callback(false);
        return;
    }
    if (userName && userToken) {
        _userName = userName;
        _userToken = userToken;
    } else {
        // Arguments are read only when the caller did not give both halves; a lone name or token
        // passed in is ignored.
        if (hasQuickPlayKey("gjapi_username")) _userName = quickPlayValue("gjapi_username");
        if (hasQuickPlayKey("gjapi_token")) _userToken = quickPlayValue("gjapi_token");
    }
    if (!_userName || !_userToken) return;
    // Raised before sending, so that the answer goes through verifyAuthentication, which sets
    // _initialized before the callback below reads it.
    _verifyAuth = true;
    sendLoaderRequest(URL_API() + "users/auth/" + RETURN_TYPE + idURL(), [callback](const Answer&) {
        if (callback) callback(_initialized);
    });
}

// Overwrites the current pair without authUser's check, so another user can be verified while one
// is signed in.
void FlxGameJolt::resetUser(const std::string& userName, const std::string& userToken,
                            AuthCallback callback) {
    _userName = userName;
    _userToken = userToken;
    _verifyAuth = true;
    // Reports this verification's own result, not an earlier sign-in's.
    sendLoaderRequest(URL_API() + "users/auth/" + RETURN_TYPE + idURL(), [callback](const Answer& answer) {
        auto success = answer.find("success");
        if (callback) callback(success != answer.end() && success->second == "true");
    });
}

void FlxGameJolt::openSession(AnswerCallback callback) {
    if (!authenticated()) return;
    sendLoaderRequest(URL_API() + "sessions/open/" + RETURN_TYPE + idURL(), std::move(callback));
}

void FlxGameJolt::pingSession(bool active, AnswerCallback callback) {
    if (!authenticated()) return;
    sendLoaderRequest(URL_API() + "sessions/ping/" + RETURN_TYPE + idURL() +
                          "&active=" + (active ? "active" : "idle"),
                      std::move(callback));
}

void FlxGameJolt::closeSession(AnswerCallback callback) {
    if (!authenticated()) return;
    sendLoaderRequest(URL_API() + "sessions/close/" + RETURN_TYPE + idURL(), std::move(callback));
}

void FlxGameJolt::addTrophy(int trophyID, AnswerCallback callback) {
    if (!authenticated()) return;
    sendLoaderRequest(URL_API() + "trophies/add-achieved/" + RETURN_TYPE + idURL() +
                          "&trophy_id=" + std::to_string(trophyID),
                      std::move(callback));
}

// One number carries either a filter or an id: -2 asks for achieved trophies, -1 for missing ones,
// 0 sends an empty filter, and another value such as 1234 becomes "&trophy_id=1234".
void FlxGameJolt::fetchTrophy(int dataType, AnswerCallback callback) {
    if (!authenticated()) return;
    std::string url = URL_API() + "trophies/" + RETURN_TYPE + idURL();
    if (dataType == TROPHIES_ACHIEVED)
        url += "&achieved=true";
    else if (dataType == TROPHIES_MISSING)
        url += "&achieved=false";
    else if (dataType == 0)
        url += "&achieved=";
    else
        url += "&trophy_id=" + std::to_string(dataType);
    sendLoaderRequest(url, std::move(callback));
}

void FlxGameJolt::fetchTrophyImage(int id, ImageCallback callback) {
    // fetchTrophy's own guard, checked here so that a request never sent leaves no image pending.
    if (!gameInit() || !authenticated()) return;
    // Flag and callback are set before the lookup is sent, so its answer is taken for an image.
    // The id passes through fetchTrophy's dataType, where 0, -1 and -2 would act as filters.
    _getImage = true;
    _imageCallBack = std::move(callback);
    fetchTrophy(id);
}

void FlxGameJolt::addScore(const std::string& score, double sort, std::optional<int> tableID, bool allowGuest,
                           const std::string& guestName, const std::string& extraData,
                           AnswerCallback callback) {
    // A signed-out player may submit only when the caller allows guests.
    if (!gameInit() || (!authenticated() && !allowGuest)) return;
    std::string url = URL_API() + "scores/add/" + RETURN_TYPE + URL_GAME_ID + std::to_string(_gameID) +
                      "&score=" + encode(score) + "&sort=" + encode(number(sort));
    // When guests are allowed, a guest name wins even over a signed-in user; an empty one falls
    // back to the stored pair.
    if (allowGuest && !guestName.empty())
        url += "&guest=" + encode(guestName);
    else
        url +=
            URL_USER_NAME + encode(_userName.value_or("")) + URL_USER_TOKEN + encode(_userToken.value_or(""));
    if (!extraData.empty()) url += "&extra_data=" + encode(extraData);
    // Table 0 is treated like no table, and the parameter is left out.
    if (tableID && *tableID != 0) url += "&table_id=" + std::to_string(*tableID);
    sendLoaderRequest(url, std::move(callback));
}

void FlxGameJolt::fetchScore(std::optional<int> limit, AnswerCallback callback) {
    if (!gameInit()) return;
    std::string url = URL_API() + "scores/" + RETURN_TYPE + URL_GAME_ID + std::to_string(_gameID);
    // The user's pair is sent only when signed in and no limit was given. A limit of 5 sends
    // "&limit=5" without the user, and a signed-out call without a limit asks for 10.
    if (_initialized && !limit)
        url += idURL();
    else
        url += "&limit=" + std::to_string(limit.value_or(10));
    sendLoaderRequest(url, std::move(callback));
}

void FlxGameJolt::getTables(AnswerCallback callback) {
    if (!gameInit()) return;
    sendLoaderRequest(URL_API() + "scores/tables/" + RETURN_TYPE + URL_GAME_ID + std::to_string(_gameID),
                      std::move(callback));
}

// Picks the owner of a data-store item, the user or the whole game. The callers check
// authenticated() before passing user as true.
void FlxGameJolt::userOrGame(std::string& url, bool user) {
    url += user ? idURL() : URL_GAME_ID + std::to_string(_gameID);
}

void FlxGameJolt::fetchData(const std::string& key, bool user, AnswerCallback callback) {
    // Data of the whole game needs only the id and key; a user's data needs a verified sign-in as
    // well.
    if (!gameInit() || (user && !authenticated())) return;
    std::string url = URL_API() + "data-store/" + RETURN_TYPE + "&key=" + encode(key);
    userOrGame(url, user);
    sendLoaderRequest(url, std::move(callback));
}

void FlxGameJolt::setData(const std::string& key, const std::string& value, bool user,
                          AnswerCallback callback) {
    if (!gameInit() || (user && !authenticated())) return;
    std::string url =
        URL_API() + "data-store/set/" + RETURN_TYPE + "&key=" + encode(key) + "&data=" + encode(value);
    userOrGame(url, user);
    sendLoaderRequest(url, std::move(callback));
}

void FlxGameJolt::updateData(const std::string& key, const std::string& operation, const std::string& value,
                             bool user, AnswerCallback callback) {
    if (!gameInit() || (user && !authenticated())) return;
    // The operation is sent as given; nothing here checks that the service knows it.
    std::string url = URL_API() + "data-store/update/" + RETURN_TYPE + "&key=" + encode(key) +
                      "&operation=" + encode(operation) + "&value=" + encode(value);
    userOrGame(url, user);
    sendLoaderRequest(url, std::move(callback));
}

void FlxGameJolt::removeData(const std::string& key, bool user, AnswerCallback callback) {
    if (!gameInit() || (user && !authenticated())) return;
    std::string url = URL_API() + "data-store/remove/" + RETURN_TYPE + "&key=" + encode(key);
    userOrGame(url, user);
    sendLoaderRequest(url, std::move(callback));
}

void FlxGameJolt::getAllKeys(bool user, AnswerCallback callback) {
    if (!gameInit() || (user && !authenticated())) return;
    std::string url = URL_API() + "data-store/get-keys/" + RETURN_TYPE;
    userOrGame(url, user);
    sendLoaderRequest(url, std::move(callback));
}

void FlxGameJolt::fetchUser(int userID, const std::string& userName, const std::vector<int>& userIDs,
                            AnswerCallback callback) {
    std::string url = URL_API() + "users/" + RETURN_TYPE + URL_GAME_ID + std::to_string(_gameID);
    // The first usable argument wins: a nonzero id, then a name, then the list. With none of them
    // nothing is sent.
    if (userID != 0) {
        url += "&user_id=" + std::to_string(userID);
    } else if (!userName.empty()) {
        url += "&username=" + encode(userName);
    } else if (!userIDs.empty()) {
        std::string ids;
        // The comma goes in before each id but the first: 3 and 7 give "3,7", which encode turns
        // into "3%2C7".
        for (int id : userIDs) ids += (ids.empty() ? "" : ",") + std::to_string(id);
        url += "&user_id=" + encode(ids);
    } else {
        return;
    }
    sendLoaderRequest(url, std::move(callback));
}

void FlxGameJolt::fetchAvatarImage(ImageCallback callback) {
    // fetchUser sends nothing without a name; then no image is pending either.
    if (!gameInit() || _userName.value_or("").empty()) return;
    // Needs a stored name but no verified sign-in. The answer's avatar_url leads retrieveImage to
    // the picture.
    _getImage = true;
    _imageCallBack = std::move(callback);
    fetchUser(0, _userName.value_or(""));
}

void FlxGameJolt::reset() {
    // Requests under way are not recalled; the new number makes both response handlers discard
    // what they bring.
    ++requestGeneration;
    hashType = HASH_MD5;
    _gameID = 0;
    _privateKey.clear();
    _userName.reset();
    _userToken.reset();
    _initialized = false;
    _verifyAuth = false;
    _getImage = false;
    // Waiting callbacks are dropped without being run. A static member added to the class needs
    // its line in this function too.
    _callBack = nullptr;
    _imageCallBack = nullptr;
    listening = false;
}

} // namespace quillkit::api
