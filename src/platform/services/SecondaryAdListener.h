#pragma once

#include <string>

namespace services {

enum class SecondaryInitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class SecondaryLoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class SecondaryShowError { Unknown, NotInitialized, NotReady, VideoPlayerError, InvalidArgument, AlreadyShowing };
// How a shown ad ended: watched to its end, skipped, or cut short by an error.
enum class SecondaryShowCompletionState { Completed, Skipped, Unknown };

// The names the network gives its errors ("NOT_READY", ...).
const char* NameOf(SecondaryInitializationError error);
const char* NameOf(SecondaryLoadError error);
const char* NameOf(SecondaryShowError error);

// What the secondary network tells the game, every call on the networks' thread.
class SecondaryAdListener {
public:
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(SecondaryInitializationError error, const std::string& message) = 0;
  virtual void OnAdLoaded(const std::string& placementId) = 0;
  virtual void OnAdFailedToLoad(const std::string& placementId, SecondaryLoadError error,
                                const std::string& message) = 0;
  virtual void OnShowStart(const std::string& placementId) = 0;
  virtual void OnShowClick(const std::string& placementId) = 0;
  virtual void OnShowFailure(const std::string& placementId, SecondaryShowError error, const std::string& message) = 0;
  virtual void OnShowComplete(const std::string& placementId, SecondaryShowCompletionState state) = 0;

protected:
  ~SecondaryAdListener() = default;
};

} // namespace services
