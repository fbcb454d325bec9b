#pragma once
// Bit flags of the preference "FirebaseFirstEvent" (FirebaseInstance::FirebaseFirstEvent_Name):
// which once-per-install analytics steps have been done. Stored values: never renumber.
namespace KivFramework::FirebaseService {

enum class eFirebaseFirstEvent : int {
    FirstLaunch = 1,  // the first-launch user properties were set
    FirstRemote = 2,  // "FIRST_LAUNCH_FIREBASE" was sent after the first successful fetch
};

}  // namespace KivFramework::FirebaseService
