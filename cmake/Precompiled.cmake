# Heavy headers parsed once per target instead of once per source file.
function(horde_precompile target)
  target_precompile_headers(${target} PRIVATE
    <algorithm> <functional> <memory> <string> <string_view> <vector> <unordered_map> <map>
    <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
endfunction()
