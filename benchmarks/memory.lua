-- Prints by how many bytes the anonymous memory that the process has resident grows over one loop of Memory.cpp, run
-- from a script, which cannot ask the allocator.
-- usage: qvhost memory.lua LOOP COUNT FILE FILE
local function residentInUse()
  local status <close> = assert(io.open("/proc/self/status"))
  return tonumber(status:read("a"):match("RssAnon:%s*(%d+) kB")) * 1024
end
local count = math.tointeger(arg[2])

local cache = qv.data.srccache
local model = rk.zero.Model()
local sources = {
  cache.DataSourceInfo.createObject(arg[3], "S", model),
  cache.DataSourceInfo.createObject(arg[4], "S", model),
}
cache.cachemgr.DataCacheManager.getInstance():tmp_setMemoryUsageThreshold(1)

local function connect(source) return cache.CacheConnection.createConnection({ source }, model) end
local conn = arg[1] == "reads" and connect(sources[1])
local step = ({
  reads = function() conn:getDataByName("variable_1", model) end,
  opens = function() connect(sources[1]):closeConnection() end,
  evictions = function(i) connect(sources[i % 2 + 1]):closeConnection() end,
})[arg[1]]

-- The collector is left to its own pace, as in a user's script.
for i = 1, count // 10 do step(i) end
local before = residentInUse()
for i = 1, count do step(i) end
print(residentInUse() - before)
