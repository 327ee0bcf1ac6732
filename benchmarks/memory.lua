-- Prints by how many bytes the heap grows over one loop of Memory.cpp, run from a script.
-- usage: qvhost memory.lua PROBE LOOP COUNT FILE FILE
local heapInUse = assert(package.loadlib(arg[1], "heapInUse"))
local count = math.tointeger(arg[3])

local cache = qv.data.srccache
local model = rk.zero.Model()
local sources = {
  cache.DataSourceInfo.createObject(arg[4], "S", model),
  cache.DataSourceInfo.createObject(arg[5], "S", model),
}
cache.cachemgr.DataCacheManager.getInstance():tmp_setMemoryUsageThreshold(1)

local function connect(source) return cache.CacheConnection.createConnection({ source }, model) end
local conn = arg[2] == "reads" and connect(sources[1])
local step = ({
  reads = function() conn:getDataByName("variable_1", model) end,
  opens = function() connect(sources[1]):closeConnection() end,
  evictions = function(i) connect(sources[i % 2 + 1]):closeConnection() end,
})[arg[2]]

-- The collector is left to its own pace, as in a user's script.
for i = 1, count // 10 do step(i) end
local before = heapInUse()
for i = 1, count do step(i) end
print(heapInUse() - before)
